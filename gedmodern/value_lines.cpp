#include "gedmodern/value_lines.h"

#include <algorithm>
#include <utility>

#include "gedmodern/pointer_guard.h"

namespace gedconv {

namespace {

constexpr size_t kLineEndBytes = 2;  // CR LF
// A line's room holds, besides its text, a word joiner at each end for a
// cut at a blank and one for the pointer guard of the line.
constexpr size_t kJoinersPerLine = 3;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// A cut before `value[at]` that readers join back as it was.
bool safeCut(std::string_view value, size_t at) {
  return at > 0 && at < value.size() && startsCharacter(value[at]) && !isBlank(value[at - 1]) &&
         !isBlank(value[at]);
}

}  // namespace

bool fitsOnOneLine(size_t valueBytes, size_t headBytes) {
  return headBytes + valueBytes + kWordJoiner.size() + kLineEndBytes <= kMaxLineBytes;
}

LineCutter::LineCutter(size_t headBytes, Emit emit)
    : room_(kMaxLineBytes - kLineEndBytes - headBytes - kJoinersPerLine * kWordJoiner.size()),
      emit_(std::move(emit)) {}

void LineCutter::add(std::string_view text, bool cutWanted) {
  if (cutWanted && !text_.empty()) wanted_.push_back(text_.size());
  text_ += text;
  cut();
}

void LineCutter::finish() {
  std::string line = joinerFirst_ ? std::string(kWordJoiner) : std::string();
  line += text_;
  emit_(std::move(line));
  text_.clear();
  wanted_.clear();
  joinerFirst_ = false;
}

// Hands on every line but the last, which more text may yet lengthen:
// each cut depends only on the text up to the room of its line.
void LineCutter::cut() {
  std::string_view value = text_;
  size_t start = 0;
  auto next = wanted_.begin();
  while (true) {
    while (next != wanted_.end() && *next <= start) ++next;
    bool hasWanted = next != wanted_.end() && *next < value.size();
    size_t limit = std::min(value.size(), start + room_);
    if (!hasWanted && limit == value.size()) break;
    size_t want = hasWanted ? std::min(*next, limit) : limit;
    size_t cut = want;
    while (cut < limit && !safeCut(value, cut)) ++cut;
    if (cut == value.size()) break;  // the rest fits on this line
    if (!safeCut(value, cut)) {
      cut = want;
      while (cut > start + 1 && !safeCut(value, cut)) --cut;
      if (!safeCut(value, cut)) {
        // No place between two characters that are not blanks: cut at the
        // last character that fits, and join the blank beside the cut.
        cut = limit;
        while (cut > start + 1 && !startsCharacter(value[cut])) --cut;
      }
    }
    std::string line = joinerFirst_ ? std::string(kWordJoiner) : std::string();
    line += value.substr(start, cut - start);
    if (isBlank(value[cut - 1])) line += kWordJoiner;
    joinerFirst_ = isBlank(value[cut]);
    emit_(std::move(line));
    start = cut;
  }
  if (start == 0) return;
  text_.erase(0, start);
  auto kept =
      std::remove_if(wanted_.begin(), wanted_.end(), [&](size_t at) { return at <= start; });
  wanted_.erase(kept, wanted_.end());
  for (size_t& at : wanted_) at -= start;
}

std::vector<std::string> cutIntoLines(std::string_view value, size_t headBytes,
                                      std::span<const size_t> wanted) {
  std::vector<std::string> lines;
  LineCutter cutter(headBytes, [&](std::string line) { lines.push_back(std::move(line)); });
  size_t from = 0;
  for (size_t at : wanted) {
    if (at <= from || at > value.size()) continue;
    cutter.add(value.substr(from, at - from), from > 0);
    from = at;
  }
  cutter.add(value.substr(from), from > 0);
  cutter.finish();
  return lines;
}

}  // namespace gedconv
