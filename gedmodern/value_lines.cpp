#include "gedmodern/value_lines.h"

#include <algorithm>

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

std::vector<std::string> cutIntoLines(std::string_view value, size_t headBytes,
                                      std::span<const size_t> wanted) {
  const size_t room =
      kMaxLineBytes - kLineEndBytes - headBytes - kJoinersPerLine * kWordJoiner.size();
  std::vector<std::string> lines;
  size_t start = 0;
  bool joinerFirst = false;  // the line begins at a blank
  auto next = wanted.begin();
  while (true) {
    while (next != wanted.end() && *next <= start) ++next;
    bool hasWanted = next != wanted.end() && *next < value.size();
    size_t limit = std::min(value.size(), start + room);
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
    std::string line = joinerFirst ? std::string(kWordJoiner) : std::string();
    line += value.substr(start, cut - start);
    if (isBlank(value[cut - 1])) line += kWordJoiner;
    joinerFirst = isBlank(value[cut]);
    lines.push_back(std::move(line));
    start = cut;
  }
  std::string line = joinerFirst ? std::string(kWordJoiner) : std::string();
  line += value.substr(start);
  lines.push_back(std::move(line));
  return lines;
}

}  // namespace gedconv
