// An Arbolix record file (PERSFILE, MARRFILE): fixed-length records read by
// record number, the fields of the record last read seen where it lies in a
// window of the file. The window holds kRecordWindow bytes of whole
// records, so that a pass over the records costs one read call per window,
// not one per record, and no copy of any record.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "arbged/arbolix_layout.h"
#include "platform/file_system.h"

namespace gedconv {

inline constexpr size_t kRecordWindow = 64 * 1024;

class RecordFile {
 public:
  // `file` may be null: a missing file, which holds 0 records.
  RecordFile(std::unique_ptr<InputFile> file, size_t recordLength);

  size_t recordLength() const { return recordLength_; }
  // The file's length in bytes now; 0 for a missing file.
  int64_t length();
  // Makes record r (1-based) the one the fields are seen in; bytes beyond
  // the end are 0. Inline for a record the window holds already, as nearly
  // every record of a pass is.
  void read(int64_t r) {
    if (!file_) return;  // the window is one record of 0 bytes for good
    const int64_t size = static_cast<int64_t>(recordLength_);
    const int64_t offset = (r - 1) * size;
    if (offset < windowStart_ || offset - windowStart_ > windowSize_ - size) fillWindow(offset);
    recordAt_ = static_cast<size_t>(offset - windowStart_);
  }

  // The bytes of a field of the record last read. `field` must lie within
  // the record length (std::logic_error otherwise). Inline, as every field
  // of every record is taken through it.
  std::span<const uint8_t> bytes(arbolix::Field field) const {
    if (field.offset + field.width > recordLength_) fieldBeyondRecord();
    return std::span<const uint8_t>(window_.get() + recordAt_ + field.offset, field.width);
  }
  // The same bytes as text.
  std::string_view text(arbolix::Field field) const {
    const std::span<const uint8_t> b = bytes(field);
    return std::string_view(reinterpret_cast<const char*>(b.data()), b.size());
  }

 private:
  [[noreturn]] static void fieldBeyondRecord();
  // Reads the window of whole records from `offset` on.
  void fillWindow(int64_t offset);

  std::unique_ptr<InputFile> file_;
  size_t recordLength_;
  // The bytes of the file from windowStart_ on, windowSize_ of them valid;
  // one record of 0 bytes until the first read, and for a missing file.
  // Not cleared when it grows to a whole window: every read fills all of
  // it, with the file's bytes and zeros beyond its end.
  std::unique_ptr<uint8_t[]> window_;
  size_t windowRoom_;
  int64_t windowStart_ = 0;
  int64_t windowSize_ = 0;
  size_t recordAt_ = 0;  // where in the window the record last read begins
};

// Opens `name` read-only for records of `recordLength` bytes. A missing file
// is no failure: it counts as 0 records and is not created. Other failures
// (a missing folder, a refused name) end the run with their fatal report.
RecordFile openRecordFile(FileSystem& fileSystem, std::string_view name, size_t recordLength);

// The number of records: the length divided by the record length as a real,
// rounded to the nearest whole number, an exact half going to the even
// neighbour (1344 bytes of 128-byte records are 10, 1400 bytes 11).
int64_t recordCount(RecordFile& file);

// Reads record r (1-based): file.read(r).
inline void readRecord(RecordFile& file, int64_t r) { file.read(r); }

}  // namespace gedconv
