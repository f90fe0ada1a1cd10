// An Arbolix record file (PERSFILE, MARRFILE): fixed-length records read by
// record number into one record buffer, through which the fields are seen.
// The file is read through a window of kRecordWindow bytes, so that a pass
// over the records costs one read call per window, not one per record.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "arbged/arbolix_layout.h"
#include "platform/file_system.h"

namespace gedconv {

inline constexpr size_t kRecordWindow = 64 * 1024;

class RecordFile {
 public:
  // `file` may be null: a missing file, which holds 0 records.
  RecordFile(std::unique_ptr<InputFile> file, size_t recordLength);

  size_t recordLength() const { return record_.size(); }
  // The file's length in bytes now; 0 for a missing file.
  int64_t length();
  // Fills the buffer with record r (1-based); bytes beyond the end are 0.
  void read(int64_t r);

  // The bytes of a field of the record last read. `field` must lie within
  // the record length.
  std::span<const uint8_t> bytes(arbolix::Field field) const;
  // The same bytes as text.
  std::string_view text(arbolix::Field field) const;

 private:
  std::unique_ptr<InputFile> file_;
  std::vector<uint8_t> record_;
  // The bytes of the file from windowStart_ on, windowSize_ of them valid.
  std::vector<uint8_t> window_;
  int64_t windowStart_ = 0;
  int64_t windowSize_ = 0;
};

// Opens `name` read-only for records of `recordLength` bytes. A missing file
// is no failure: it counts as 0 records and is not created. Other failures
// (a missing folder, a refused name) end the run with their fatal report.
RecordFile openRecordFile(FileSystem& fileSystem, std::string_view name, size_t recordLength);

// The number of records: the length divided by the record length as a real,
// rounded to the nearest whole number, an exact half going to the even
// neighbour (1344 bytes of 128-byte records are 10, 1400 bytes 11).
int64_t recordCount(RecordFile& file);

// Reads record r (1-based) into the file's record buffer.
void readRecord(RecordFile& file, int64_t r);

}  // namespace gedconv
