// An input file read by position within the length it had when the reader
// was made: bytes before its start and from that length on are 0 and are
// never asked of the file, so that every reader of a file sees the same
// bytes however the file changes during the run.
#pragma once

#include <cstdint>
#include <span>

#include "platform/file_system.h"

namespace gedconv {

class BoundedReader {
 public:
  // `file` must outlive the reader. Takes the file's length once, now.
  explicit BoundedReader(InputFile& file) : file_(&file), length_(file.length()) {}

  // The file's length in bytes, as taken when the reader was made.
  int64_t length() const { return length_; }
  // Whether the byte at 0-based `offset` lies inside the file.
  bool holds(int64_t offset) const { return offset >= 0 && offset < length_; }
  // Fills `out` with the bytes from 0-based `offset` on, 0 outside the
  // file, in at most one read of the file. A failing read ends the run as
  // InputFile::readAt does, `out` then holding anything.
  void read(int64_t offset, std::span<uint8_t> out) const;

 private:
  InputFile* file_;
  int64_t length_;
};

}  // namespace gedconv
