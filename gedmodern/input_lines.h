// The lines of an input file, read in order in a fixed amount of memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace gedconv {

// The longest line read whole, in bytes, its line end left out. No converter
// writes a line of more than a few hundred bytes; this bounds the memory
// that a line, converted and cut into lines of the new file, takes.
inline constexpr size_t kMaxInputLineBytes = 2 * 1024 * 1024;

// The length of `file` without the DOS end-of-file bytes (26) at its end.
int64_t lengthWithoutDosEndOfFile(InputFile& file);

// The lines of the first `end` bytes of `file`. A line ends at LF; a CR right
// before it belongs to the line end. A last line without its line end is
// still a line.
class InputLines {
 public:
  InputLines(InputFile& file, int64_t end);

  struct Line {
    int number = 0;  // from 1
    // The line without its line end, or only its first bytes (enough for
    // its level, identifier and tag) when it is longer than
    // kMaxInputLineBytes. Valid until the next call of next().
    std::string_view text;
    bool tooLong = false;
  };
  // The next line; false after the last.
  bool next(Line& line);

 private:
  // Reads on, keeping the bytes from `pos_`; false at the end of the file.
  bool fill();

  InputFile& file_;
  int64_t end_;
  int64_t read_ = 0;  // bytes of the file read so far
  // Taken as the lines need it: a file of short lines touches little of it.
  std::unique_ptr<char[]> buffer_;
  size_t capacity_;
  std::string longStart_;  // the start of a line too long to hold
  size_t pos_ = 0;         // the next line's first byte in buffer_
  size_t fill_ = 0;        // the bytes of buffer_ that hold file bytes
  int number_ = 0;
};

}  // namespace gedconv
