/*
 * Cuts a file into lines through one buffer of fixed size. next() looks for a line feed in the
 * bytes held and, while there is none, has fill() move the unfinished line to the front and read
 * on behind it. The text handed out points into the buffer or into longStart_, and later calls
 * overwrite both.
 */
#include "gedmodern/input_lines.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace gedconv {

namespace {

// Bytes read from the file in one call.
constexpr size_t kReadBytes = 256 * 1024;
constexpr char kDosEndOfFile = 26;
// The bytes of a line too long to hold that are kept: enough for its level,
// identifier and tag.
constexpr size_t kLongStartBytes = 128;

}  // namespace

// Works backwards in blocks until one holds another byte: 5000 bytes of 26 take two rounds, of
// 4096 and 904 bytes, and give 0.
int64_t lengthWithoutDosEndOfFile(InputFile& file) {
  int64_t end = file.length();
  uint8_t tail[4096];
  while (end > 0) {
    int64_t size = std::min<int64_t>(end, sizeof tail);
    file.readAt(end - size, std::span<uint8_t>(tail, static_cast<size_t>(size)));
    int64_t kept = size;
    while (kept > 0 && tail[kept - 1] == kDosEndOfFile) --kept;
    end -= size - kept;
    if (kept > 0) break;
  }
  return end;
}

InputLines::InputLines(InputFile& file, int64_t end)
    : file_(file),
      end_(end),
      buffer_(new char[kMaxInputLineBytes + kReadBytes]),
      capacity_(kMaxInputLineBytes + kReadBytes) {}

bool InputLines::fill() {
  if (read_ == end_) return false;
  // next() calls this with at most kMaxInputLineBytes unread, so after the move a full read fits.
  // Offsets taken before the move no longer hold.
  if (pos_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + pos_, fill_ - pos_);
    fill_ -= pos_;
    pos_ = 0;
  }
  size_t size = static_cast<size_t>(std::min<int64_t>(
      {static_cast<int64_t>(capacity_ - fill_), end_ - read_, static_cast<int64_t>(kReadBytes)}));
  file_.readAt(read_, std::span<uint8_t>(reinterpret_cast<uint8_t*>(buffer_.get()) + fill_, size));
  fill_ += size;
  read_ += static_cast<int64_t>(size);
  return true;
}

bool InputLines::next(Line& line) {
  size_t searched = pos_;
  while (true) {
    const char* at =
        static_cast<const char*>(std::memchr(buffer_.get() + searched, '\n', fill_ - searched));
    if (at != nullptr) {
      size_t lineEnd = static_cast<size_t>(at - buffer_.get());
      line = {++number_, std::string_view(buffer_.get() + pos_, lineEnd - pos_), false};
      pos_ = lineEnd + 1;
      break;
    }
    if (fill_ - pos_ > kMaxInputLineBytes) {
      // Too long to hold: its first bytes, then the rest is passed over.
      longStart_.assign(buffer_.get() + pos_, kLongStartBytes);
      // The text points to longStart_ because the reads below overwrite the buffer.
      line = {++number_, longStart_, true};
      while (true) {
        pos_ = fill_;
        if (!fill()) break;
        const char* lf = static_cast<const char*>(std::memchr(buffer_.get(), '\n', fill_));
        if (lf != nullptr) {
          pos_ = static_cast<size_t>(lf - buffer_.get()) + 1;
          break;
        }
      }
      return true;
    }
    size_t before = pos_;
    // The kept bytes will start at 0, so this is where the new ones begin; nothing is searched
    // twice.
    searched = fill_ - before;
    if (!fill()) {
      // Without this, a line feed at the file's end would yield an extra empty line.
      if (pos_ == fill_) return false;
      line = {++number_, std::string_view(buffer_.get() + pos_, fill_ - pos_), false};
      pos_ = fill_;
      break;
    }
  }
  if (!line.text.empty() && line.text.back() == '\r') line.text.remove_suffix(1);
  if (line.text.size() > kMaxInputLineBytes) {
    // Longer than a line may be, though it came whole.
    longStart_.assign(line.text.substr(0, kLongStartBytes));
    line.text = longStart_;
    line.tooLong = true;
  }
  return true;
}

}  // namespace gedconv
