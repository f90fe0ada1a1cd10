#include "common/gedcom_writer.h"

#include <stdexcept>
#include <utility>

namespace gedconv {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The level is the first byte of every line; anything but one digit would
// break the line grammar, so it is a fault of the calling code.
char levelDigit(int level) {
  if (level < 0 || level > 9) throw std::logic_error("GedcomWriter: level is not one digit");
  return static_cast<char>('0' + level);
}

}  // namespace

void GedcomWriter::create(FileSystem& fileSystem, std::string_view dosName) {
  if (file_) throw std::logic_error("GedcomWriter: create while a file is open");
  file_ = fileSystem.createOutput(dosName);
}

void GedcomWriter::writeLine(std::string_view text) {
  if (!file_) throw std::logic_error("GedcomWriter: writeLine without an open file");
  // One write per line keeps the line whole in the output, whatever the
  // file's own buffering does.
  line_.assign(text);
  line_.append(kLineEnd);
  file_->write(line_);
}

void GedcomWriter::writeHeader() { writeLine("0 HEAD"); }

void GedcomWriter::writeTrailer() { writeLine("0 TRLR"); }

void GedcomWriter::close() {
  if (!file_) throw std::logic_error("GedcomWriter: close without an open file");
  // Taken out first, so that the writer is closed even when the commit fails;
  // the file object then removes its temporary file as it goes.
  std::unique_ptr<OutputFile> file = std::move(file_);
  file->commit();
}

std::string GedcomWriter::gedcomNumber(int32_t k) { return std::to_string(k); }

std::string GedcomWriter::individualId(int32_t n) { return "@I" + gedcomNumber(n) + "@"; }

std::string GedcomWriter::familyId(int32_t m) { return "@F" + gedcomNumber(m) + "@"; }

void GedcomWriter::recordLine(std::string_view id, std::string_view tag) {
  std::string line = "0 ";
  line += id;
  line += ' ';
  line += tag;
  writeLine(line);
}

void GedcomWriter::tagLine(int level, std::string_view tag) {
  std::string line(1, levelDigit(level));
  line += ' ';
  line += tag;
  writeLine(line);
}

void GedcomWriter::valueLine(int level, std::string_view tag, std::string_view value) {
  std::string line(1, levelDigit(level));
  line += ' ';
  line += tag;
  line += ' ';
  size_t valueAt = line.size();
  line += value;
  // A line feed or carriage return taken from a source field would end the
  // line early and turn the rest of the value into a broken line of its own.
  for (size_t i = valueAt; i < line.size(); ++i) {
    if (line[i] == '\n' || line[i] == '\r') line[i] = ' ';
  }
  writeLine(line);
}

void GedcomWriter::pointerLine(int level, std::string_view tag, std::string_view id) {
  valueLine(level, tag, id);
}

}  // namespace gedconv
