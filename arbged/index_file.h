// An Arbolix index file (MINDEX, PCINDEX): a text of decimal values read one
// after the other from the start, a chunk at a time.
#pragma once

#include <cstdint>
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

// The next value. Blanks and line feeds before it are skipped; it ends at a
// blank, comma, carriage return, line feed or the end of the file; then
// blanks and one comma, or one carriage return or line feed (with the line
// feed after the carriage return), are taken as its separator. A comma or a
// carriage return where a value should begin is the value 0. Ends the run
// with "Input past end of file" when the file ends where a value should
// begin, and with "Bad index value" for a value that is not an optionally
// signed run of digits or lies outside -32768..32767.
inline int16_t readIndexValue(IndexFile& file) {
  ChunkReader::Cursor in(file.reader());
  // The form nearly every value has, one to five digits and a comma or
  // CR LF after them, read straight from the buffer when it holds them all;
  // anything else is read a byte at a time, from the same place. Inline, as
  // it runs twice for each pair of an index.
  if (in.available() >= 8) {
    const uint8_t* at = in.data();
    int32_t value = 0;
    size_t digits = 0;
    while (digits < 5 && static_cast<unsigned>(at[digits] - '0') <= 9) {
      value = value * 10 + (at[digits] - '0');
      ++digits;
    }
    if (digits > 0 && value <= 32767) {
      if (at[digits] == ',') {
        in.skip(digits + 1);
        return static_cast<int16_t>(value);
      }
      if (at[digits] == '\r' && at[digits + 1] == '\n') {
        in.skip(digits + 2);
        return static_cast<int16_t>(value);
      }
    }
  }
  return readIndexValueByBytes(in);
}

}  // namespace gedconv
