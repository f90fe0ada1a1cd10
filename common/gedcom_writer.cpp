#include "common/gedcom_writer.h"

#include <charconv>
#include <cstring>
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

// "@" kind number "@", built in place: no allocation for any 32-bit number.
std::string identifier(char kind, int32_t number) {
  char text[16] = {'@', kind};
  char* end = std::to_chars(text + 2, text + sizeof text - 1, number).ptr;
  *end++ = '@';
  return std::string(text, end);
}

// Whether `text` holds a line feed or a carriage return, looked for eight
// bytes at a time: a byte equal to the one sought becomes 0 under the xor,
// and only a 0 byte borrows into its own top bit.
bool holdsLineBreak(std::string_view text) {
  constexpr uint64_t kEveryByte = ~uint64_t{0} / 255;
  auto holdsZero = [](uint64_t word) {
    return ((word - kEveryByte) & ~word & (kEveryByte * 128)) != 0;
  };
  size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    if (holdsZero(word ^ (kEveryByte * '\n')) || holdsZero(word ^ (kEveryByte * '\r'))) return true;
  }
  for (; at < text.size(); ++at) {
    if (text[at] == '\n' || text[at] == '\r') return true;
  }
  return false;
}

}  // namespace

void GedcomWriter::create(FileSystem& fileSystem, std::string_view dosName) {
  if (file_) throw std::logic_error("GedcomWriter: create while a file is open");
  file_ = fileSystem.createOutput(dosName);
}

void GedcomWriter::writeLine(std::string_view text) {
  startLine();
  line_.append(text);
  endLine();
}

void GedcomWriter::startLine() {
  if (!file_) throw std::logic_error("GedcomWriter: writeLine without an open file");
  line_.clear();
}

void GedcomWriter::endLine() {
  // One write per line keeps the line whole in the output, whatever the
  // file's own buffering does.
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

std::string GedcomWriter::gedcomNumber(int32_t k) {
  char digits[16];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, k).ptr);
}

std::string GedcomWriter::individualId(int32_t n) { return identifier('I', n); }

std::string GedcomWriter::familyId(int32_t m) { return identifier('F', m); }

void GedcomWriter::recordLine(std::string_view id, std::string_view tag) {
  startLine();
  line_.append("0 ");
  line_.append(id);
  line_ += ' ';
  line_.append(tag);
  endLine();
}

void GedcomWriter::tagLine(int level, std::string_view tag) {
  const char digit = levelDigit(level);
  startLine();
  line_ += digit;
  line_ += ' ';
  line_.append(tag);
  endLine();
}

void GedcomWriter::valueLine(int level, std::string_view tag, std::string_view value) {
  const char digit = levelDigit(level);
  startLine();
  line_ += digit;
  line_ += ' ';
  line_.append(tag);
  line_ += ' ';
  const size_t valueAt = line_.size();
  line_.append(value);
  // A line feed or carriage return taken from a source field would end the
  // line early and turn the rest of the value into a broken line of its own.
  if (holdsLineBreak(value)) {
    for (size_t i = valueAt; i < line_.size(); ++i) {
      if (line_[i] == '\n' || line_[i] == '\r') line_[i] = ' ';
    }
  }
  endLine();
}

void GedcomWriter::pointerLine(int level, std::string_view tag, std::string_view id) {
  valueLine(level, tag, id);
}

}  // namespace gedconv
