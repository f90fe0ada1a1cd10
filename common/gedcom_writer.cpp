#include "common/gedcom_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace gedconv {

namespace {

// The top bit of each byte of `word` below 14 (the carriage return's code
// plus one), with possibly more bits above the lowest such byte: nonzero
// exactly when the word holds one. Line feeds and carriage returns are among
// those bytes, and text rarely holds any other.
template <typename Word>
Word lowByteMarks(Word word) {
  constexpr Word kEveryByte = static_cast<Word>(~Word{0}) / 255;
  return static_cast<Word>((word - kEveryByte * 14) & ~word & (kEveryByte * 128));
}

// Writes each line feed and carriage return of `text` as a blank.
void blankLineBreaks(char* text, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (text[i] == '\n' || text[i] == '\r') text[i] = ' ';
  }
}

// Copies a value, a line feed or carriage return written as a blank, so
// that a byte taken from a source field can never end the line early. The
// bytes go a word at a time and are looked at as they pass; a value of a
// word or more ends with the word of its last bytes, which may cover bytes
// already copied (copying them again from the source is harmless). Only a
// value that holds a low byte is gone over again.
[[gnu::always_inline]] inline void copyBlankingLineBreaks(char* to, const char* from, size_t size) {
  uint64_t marks = 0;
  if (size >= 8) {
    auto copyWord = [&](size_t at) {
      uint64_t word;
      std::memcpy(&word, from + at, 8);
      std::memcpy(to + at, &word, 8);
      marks |= lowByteMarks(word);
    };
    for (size_t at = 0; at + 8 < size; at += 8) copyWord(at);
    copyWord(size - 8);
  } else if (size >= 4) {
    uint32_t first;
    uint32_t last;
    std::memcpy(&first, from, 4);
    std::memcpy(&last, from + size - 4, 4);
    std::memcpy(to, &first, 4);
    std::memcpy(to + size - 4, &last, 4);
    marks = lowByteMarks(first) | lowByteMarks(last);
  } else {
    for (size_t i = 0; i < size; ++i) {
      to[i] = from[i];
      marks |= static_cast<unsigned char>(from[i]) < 14;
    }
  }
  if (marks != 0) blankLineBreaks(to, size);
}

// Copies the bytes as they are.
void copyAsIs(char* to, const char* from, size_t size) { std::copy_n(from, size, to); }

}  // namespace

void GedcomWriter::create(FileSystem& fileSystem, std::string_view dosName) {
  if (file_) throw std::logic_error("GedcomWriter: create while a file is open");
  // The buffer is there before the file is, and kept for the next file.
  // Left unfilled: only the bytes of lines written into it ever go out.
  if (!buffer_) buffer_.reset(new char[kBufferSize]);
  used_ = 0;
  file_ = fileSystem.createOutput(dosName);
  chunk_ = std::min(file_->chunkSize(), kBufferSize);
  capacity_ = chunk_ != 0 ? chunk_ : kBufferSize;
}

void GedcomWriter::callingFault(const char* what) { throw std::logic_error(what); }

template <void (*copy)(char* to, const char* from, size_t size)>
inline void GedcomWriter::put(std::string_view bytes) {
  if (bytes.size() <= capacity_ - used_) [[likely]] {
    copy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
    return;
  }
  putAcross<copy>(bytes);
}

template <void (*copy)(char* to, const char* from, size_t size)>
void GedcomWriter::putAcross(std::string_view bytes) {
  while (bytes.size() > capacity_ - used_) {
    const size_t part = capacity_ - used_;
    copy(buffer_.get() + used_, bytes.data(), part);
    used_ = capacity_;
    handOver();
    bytes.remove_prefix(part);
  }
  copy(buffer_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void GedcomWriter::put(std::string_view bytes) { put<copyAsIs>(bytes); }

void GedcomWriter::handOver() {
  const size_t size = std::exchange(used_, 0);
  file_->write(std::string_view(buffer_.get(), size));
}

void GedcomWriter::writeLine(std::string_view text) {
  startLine();
  put(text);
  endLine();
}

void GedcomWriter::endLine() {
  put(kLineEnd);
  // A file with no chunk size gets the whole line in one write.
  if (chunk_ == 0) handOver();
}

void GedcomWriter::writeHeader() { writeLine("0 HEAD"); }

void GedcomWriter::writeTrailer() { writeLine("0 TRLR"); }

void GedcomWriter::close() {
  if (!file_) throw std::logic_error("GedcomWriter: close without an open file");
  // Taken out first, so that the writer is closed even when the last write
  // or the commit fails; the file object then removes its temporary file as
  // it goes.
  std::unique_ptr<OutputFile> file = std::move(file_);
  const size_t size = std::exchange(used_, 0);
  if (size > 0) file->write(std::string_view(buffer_.get(), size));
  file->commit();
}

std::string GedcomWriter::gedcomNumber(int32_t k) {
  char digits[16];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, k).ptr);
}

template <void (*copy)(char* to, const char* from, size_t size)>
inline void GedcomWriter::twoPieceLine(char lead, std::string_view first, std::string_view second) {
  startLine();
  // A line that fits the buffer, as nearly all do, is built in one go.
  const size_t size = 2 + first.size() + 1 + second.size() + kLineEnd.size();
  if (size <= capacity_ - used_) [[likely]] {
    char* const at = putLeadAndTag(buffer_.get() + used_, lead, first);
    copy(at, second.data(), second.size());
    endLineAt(at + second.size(), size);
    return;
  }
  const char start[] = {lead, ' '};
  put(std::string_view(start, 2));
  put(first);
  put(" ");
  put<copy>(second);
  endLine();
}

void GedcomWriter::recordLine(GedcomId id, std::string_view tag) {
  startLine();
  // Spelled out in the buffer where the longest identifier fits, as nearly
  // always; an identifier holds no line break, so nothing is cleaned.
  if (2 + GedcomId::kMostBytes + 1 + tag.size() + kLineEnd.size() <= capacity_ - used_) [[likely]] {
    char* const start = buffer_.get() + used_;
    start[0] = '0';
    start[1] = ' ';
    char* at = id.spell(start + 2);
    *at++ = ' ';
    at = putTag(at, tag);
    endLineAt(at, static_cast<size_t>(at - start) + kLineEnd.size());
    return;
  }
  char text[GedcomId::kMostBytes];
  twoPieceLine<copyAsIs>('0', id.spelled(text), tag);
}

void GedcomWriter::tagLine(int level, std::string_view tag) {
  const char lead[] = {levelDigit(level), ' '};
  startLine();
  // Built in one go where it fits, as a value line is.
  const size_t size = 2 + tag.size() + kLineEnd.size();
  if (size <= capacity_ - used_) [[likely]] {
    char* at = buffer_.get() + used_;
    at[0] = lead[0];
    at[1] = lead[1];
    endLineAt(putTag(at + 2, tag), size);
    return;
  }
  put(std::string_view(lead, 2));
  put(tag);
  endLine();
}

void GedcomWriter::valueLine(int level, std::string_view tag, std::string_view value) {
  twoPieceLine<copyBlankingLineBreaks>(levelDigit(level), tag, value);
}

void GedcomWriter::pointerLine(int level, std::string_view tag, GedcomId id) {
  const char lead = levelDigit(level);
  startLine();
  // As recordLine: spelled out in the buffer where the longest fits.
  if (3 + tag.size() + GedcomId::kMostBytes + kLineEnd.size() <= capacity_ - used_) [[likely]] {
    char* const start = buffer_.get() + used_;
    char* const end = id.spell(putLeadAndTag(start, lead, tag));
    endLineAt(end, static_cast<size_t>(end - start) + kLineEnd.size());
    return;
  }
  char text[GedcomId::kMostBytes];
  twoPieceLine<copyAsIs>(lead, tag, id.spelled(text));
}

}  // namespace gedconv
