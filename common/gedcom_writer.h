// The one writer of the GEDCOM file: lines ended by CR LF, in the order they
// are written, under a temporary name until close() completes the file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "common/gedcom_id.h"
#include "platform/file_system.h"

namespace gedconv {

// Closed until create(), open until close(), then closed again. Writing
// while closed, create() while open, or a level that is not one digit is a
// fault of the calling code and throws std::logic_error (not a file failure).
// The lines reach the file in writes of exactly the file's chunk size
// (OutputFile::chunkSize, at most kBufferSize), the rest at close(); a file
// with no chunk size gets each line in one write of its own (a line longer
// than kBufferSize in several).
class GedcomWriter {
 public:
  // The most bytes held back at a time; a larger chunk size is cut to it.
  static constexpr size_t kBufferSize = 64 * 1024;

  // Starts the file `dosName`; an existing file of that name is replaced
  // only when close() succeeds. Ends the run on a failure to create it.
  // `fileSystem` must outlive the open file; destroying the writer while it
  // is open removes the unfinished file and leaves any old target as it was.
  void create(FileSystem& fileSystem, std::string_view dosName);
  bool isOpen() const { return file_ != nullptr; }

  // Appends the text and CR LF. Ends the run on a write failure.
  void writeLine(std::string_view text);
  void writeHeader();   // "0 HEAD"
  void writeTrailer();  // "0 TRLR"
  // Writes out what is held back and makes the file the target. Nothing is
  // appended. Ends the run on a failure (the target is then left as it was);
  // the writer is closed either way.
  void close();

  // The file form of a number: digits, "-" before a negative one.
  static std::string gedcomNumber(int32_t k);
  static GedcomId individualId(int32_t n) { return GedcomId('I', n); }  // "@I" n "@"
  static GedcomId familyId(int32_t m) { return GedcomId('F', m); }      // "@F" m "@"

  // "0 " id " " tag, as in "0 @I12@ INDI".
  void recordLine(GedcomId id, std::string_view tag);
  // Level, blank, tag: "1 BIRT".
  void tagLine(int level, std::string_view tag);
  // Level, blank, tag, blank, value (the blank even when the value is
  // empty). A byte 10 or 13 in the value is written as a blank, so a value
  // can never end its line early; no other byte is changed.
  void valueLine(int level, std::string_view tag, std::string_view value);
  // valueLine with an identifier as the value: "1 HUSB @I7@". Only an
  // identifier is taken, which can hold no line break.
  void pointerLine(int level, std::string_view tag, GedcomId id);

  // A value line whose value the caller builds in place, as it reads it
  // from its source: writes level, blank, tag and blank, and returns where
  // the value goes, with room for `room` bytes, or nullptr when the buffer
  // has less room left (valueLine then writes the line). The caller puts no
  // byte 10 or 13 in the value and ends the line with endValueLine at the
  // value's end; bytes it wrote after that end are not written out.
  char* startValueLine(int level, std::string_view tag, size_t room) {
    const char lead = levelDigit(level);
    startLine();
    if (3 + tag.size() + room + kLineEnd.size() > capacity_ - used_) return nullptr;
    return putLeadAndTag(buffer_.get() + used_, lead, tag);
  }
  void endValueLine(char* valueEnd) {
    endLineAt(valueEnd, static_cast<size_t>(valueEnd - (buffer_.get() + used_)) + kLineEnd.size());
  }

 private:
  static constexpr std::string_view kLineEnd = "\r\n";

  [[noreturn, gnu::cold, gnu::noinline]] static void callingFault(const char* what);
  // The level is the first byte of every line; anything but one digit would
  // break the line grammar, so it is a fault of the calling code.
  static char levelDigit(int level) {
    if (static_cast<unsigned>(level) > 9) [[unlikely]]
      callingFault("GedcomWriter: level is not one digit");
    return static_cast<char>('0' + level);
  }
  void startLine() {
    if (!file_) [[unlikely]]
      callingFault("GedcomWriter: writeLine without an open file");
  }
  // Writes `tag` at `at` and returns its end. Nearly every tag has four
  // letters: copied as four bytes known beforehand, it takes one move
  // instead of a call to copy a few bytes.
  static char* putTag(char* at, std::string_view tag) {
    if (tag.size() == 4) {
      std::memcpy(at, tag.data(), 4);
    } else {
      std::copy_n(tag.data(), tag.size(), at);
    }
    return at + tag.size();
  }
  // Writes `lead`, blank, `tag`, blank at `at` and returns their end.
  static char* putLeadAndTag(char* at, char lead, std::string_view tag) {
    at[0] = lead;
    at[1] = ' ';
    at = putTag(at + 2, tag);
    *at = ' ';
    return at + 1;
  }
  // Ends a line built in one go in the buffer: CR LF at `at`, where the
  // line's other `size` - 2 bytes end.
  void endLineAt(char* at, size_t size) {
    at[0] = '\r';
    at[1] = '\n';
    used_ += size;
    // A file with no chunk size gets the whole line in one write.
    if (chunk_ == 0) handOver();
  }
  void endLine();
  // Copies `bytes` to the buffer with `copy`, handing the buffer to the file
  // each time it is full and more bytes follow (putAcross).
  template <void (*copy)(char* to, const char* from, size_t size)>
  void put(std::string_view bytes);
  template <void (*copy)(char* to, const char* from, size_t size)>
  void putAcross(std::string_view bytes);
  void put(std::string_view bytes);
  // `lead`, blank, `first`, blank, `second` copied with `copy`, CR LF.
  template <void (*copy)(char* to, const char* from, size_t size)>
  void twoPieceLine(char lead, std::string_view first, std::string_view second);
  void handOver();

  std::unique_ptr<OutputFile> file_;
  // Lines are built straight into buffer_; chunk_ bytes of it are handed to
  // the file at a time (0: each line, capacity_ then the whole buffer).
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
  size_t chunk_ = 0;
  size_t capacity_ = 0;
};

}  // namespace gedconv
