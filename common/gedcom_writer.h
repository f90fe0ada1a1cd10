// The one writer of the GEDCOM file: lines ended by CR LF, in the order they
// are written, under a temporary name until close() completes the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace gedconv {

// Closed until create(), open until close(), then closed again. Writing
// while closed, create() while open, or a level that is not one digit is a
// fault of the calling code and throws std::logic_error (not a file failure).
class GedcomWriter {
 public:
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
  static std::string individualId(int32_t n);  // "@I" n "@"
  static std::string familyId(int32_t m);      // "@F" m "@"

  // "0 " id " " tag, as in "0 @I12@ INDI".
  void recordLine(std::string_view id, std::string_view tag);
  // Level, blank, tag: "1 BIRT".
  void tagLine(int level, std::string_view tag);
  // Level, blank, tag, blank, value (the blank even when the value is
  // empty). A byte 10 or 13 in the value is written as a blank, so a value
  // can never end its line early; no other byte is changed.
  void valueLine(int level, std::string_view tag, std::string_view value);
  // valueLine with an identifier as the value: "1 HUSB @I7@".
  void pointerLine(int level, std::string_view tag, std::string_view id);

 private:
  // Every line is built in line_, which keeps its room from line to line.
  void startLine();
  void endLine();

  std::unique_ptr<OutputFile> file_;
  std::string line_;
};

}  // namespace gedconv
