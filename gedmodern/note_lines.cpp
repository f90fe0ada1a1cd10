#include "gedmodern/note_lines.h"

#include "gedmodern/pointer_guard.h"

namespace gedconv {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The length of the UTF-8 character that starts at `text[at]`.
size_t characterLength(const std::string& text, size_t at) {
  size_t length = 1;
  while (at + length < text.size() &&
         (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
    ++length;
  }
  return length;
}

}  // namespace

std::vector<NoteLine> joinNotePieces(const std::vector<NotePiece>& pieces, int* guarded) {
  std::vector<NoteLine> lines;
  for (size_t i = 0; i < pieces.size(); ++i) {
    NoteLine::Kind kind = i == 0                    ? NoteLine::Kind::kNote
                          : pieces[i - 1].fullWidth ? NoteLine::Kind::kConc
                                                    : NoteLine::Kind::kCont;
    std::string text = pieces[i].text;
    if (kind == NoteLine::Kind::kConc) {
      if (text.empty()) continue;  // nothing to add to the line
      std::string& before = lines.back().value;
      size_t blanks = 0;
      while (blanks < text.size() && isBlank(text[blanks])) ++blanks;
      if (blanks > 0) {
        size_t moved = blanks < text.size() ? blanks + characterLength(text, blanks) : blanks;
        before += text.substr(0, moved);
        text.erase(0, moved);
        if (text.empty()) continue;
      }
      // "@" at the end of one line and at the start of the next would be
      // "@@" once joined.
      if (!before.empty() && before.back() == '@' && text.front() == '@') {
        text.insert(0, kWordJoiner);
      }
    }
    lines.push_back({kind, std::move(text)});
  }
  for (NoteLine& line : lines) {
    bool changed = separateAtSigns(line.value);
    changed = guardPointerShape(line.value) || changed;
    if (changed) ++*guarded;
  }
  // Gramps reads the joined text as a pointer too.
  // Gramps reads the joined text as a pointer too; its first "@" is then
  // the first byte of the NOTE line that is not a blank.
  std::string& first = lines.front().value;
  if (looksLikePointer(noteText(lines)) && first.find('@') != std::string::npos) {
    first.insert(first.find('@'), kWordJoiner);
    ++*guarded;
  }
  return lines;
}

std::string noteText(const std::vector<NoteLine>& lines) {
  std::string text;
  for (const NoteLine& line : lines) {
    if (line.kind == NoteLine::Kind::kCont) text += '\n';
    text += line.value;
  }
  return text;
}

}  // namespace gedconv
