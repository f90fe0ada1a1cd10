// An Arbolix index file (MINDEX, PCINDEX): a text of decimal values read one
// after the other from the start, a chunk at a time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "arbged/chunk_reader.h"
#include "platform/file_system.h"

namespace gedconv {

class IndexFile {
 public:
  explicit IndexFile(std::unique_ptr<InputFile> file);
  IndexFile(const IndexFile&) = delete;
  IndexFile& operator=(const IndexFile&) = delete;

  ChunkReader& reader() { return reader_; }

 private:
  std::unique_ptr<InputFile> file_;
  ChunkReader reader_;  // reads *file_, which the pointer keeps in place
};

// Opens an index file read-only. A missing file ends the run with
// "File not found"; other failures with their fatal report.
std::unique_ptr<IndexFile> openIndexFile(FileSystem& fileSystem, std::string_view name);

// readIndexValue from the cursor's place, a byte at a time: for every form.
int16_t readIndexValueByBytes(ChunkReader::Cursor& in);

// The value of the form nearly every value has, at `at`, which must have
// eight bytes readable: one to five digits of a value up to 32767, then a
// comma or CR LF. Gives the value and sets `length` to the bytes it takes,
// the separator included; gives -1, `length` untouched, for any other form.
// The eight bytes are looked at as one word, with no branch per digit.
inline int32_t readCommonIndexValue(const uint8_t* at, size_t& length) {
  uint64_t word = 0;  // at[0] in the lowest byte
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, at, 8);
  } else {
    for (size_t i = 0; i < 8; ++i) word |= uint64_t{at[i]} << (8 * i);
  }
  constexpr uint64_t kEveryByte = ~uint64_t{0} / 255;
  // The digits become their values 0-9; every other byte becomes more.
  const uint64_t values = word ^ (kEveryByte * '0');
  // The top bit of each byte above 9: exact up to the first such byte,
  // which is all that is looked at (only a byte above 9 can carry into the
  // byte after it).
  const uint64_t marks = ((values + kEveryByte * (0x80 - 10)) | values) & (kEveryByte * 0x80);
  const size_t digits = static_cast<size_t>(std::countr_zero(marks)) / 8;  // 8 when none
  if (digits == 0 || digits > 5) return -1;
  const uint64_t after = word >> (8 * digits);
  size_t taken = 0;
  if ((after & 0xFF) == ',') {
    taken = digits + 1;
  } else if ((after & 0xFFFF) == ('\n' << 8 | '\r')) {
    taken = digits + 2;
  } else {
    return -1;
  }
  // The digits moved to the top, zeros before them, and joined in pairs,
  // then fours, then all eight: 0 0 0 1 2 3 4 5 gives 12345.
  uint64_t number = values << (8 * (8 - digits));
  number = (number * (10 * 256 + 1)) >> 8 & 0x00FF00FF00FF00FF;
  number = (number * (100 * 65536 + 1)) >> 16 & 0x0000FFFF0000FFFF;
  number = (number * (10000 * (uint64_t{1} << 32) + 1)) >> 32;
  const int32_t value = static_cast<int32_t>(number);
  if (value > 32767) return -1;
  length = taken;
  return value;
}

// The next value. Blanks and line feeds before it are skipped; it ends at a
// blank, comma, carriage return, line feed or the end of the file; then
// blanks and one comma, or one carriage return or line feed (with the line
// feed after the carriage return), are taken as its separator. A comma or a
// carriage return where a value should begin is the value 0. Ends the run
// with "Input past end of file" when the file ends where a value should
// begin, and with "Bad index value" for a value that is not an optionally
// signed run of digits or lies outside -32768..32767.
//
// Read from the cursor's place, so that a pass over the pairs of an index
// keeps one cursor; inline, as it runs twice for each pair.
inline int16_t readIndexValue(ChunkReader::Cursor& in) {
  // The common form is read straight from the buffer when the buffer holds
  // eight bytes more; anything else a byte at a time, from the same place.
  if (in.available() >= 8) {
    size_t length = 0;
    const int32_t value = readCommonIndexValue(in.data(), length);
    if (value >= 0) {
      in.skip(length);
      return static_cast<int16_t>(value);
    }
  }
  return readIndexValueByBytes(in);
}

// The same, with a cursor of its own.
inline int16_t readIndexValue(IndexFile& file) {
  ChunkReader::Cursor in(file.reader());
  return readIndexValue(in);
}

}  // namespace gedconv
