#include "gedmodern/note_lines.h"

#include <string_view>

#include "gedmodern/pointer_guard.h"
#include "gedmodern/value_lines.h"

namespace gedconv {

namespace {

// A line of text of the note: its pieces joined, and where they met.
struct TextLine {
  std::string text;
  std::vector<size_t> pieceEnds;
  bool atSignsSeparated = false;
};

// The bytes of the longest lead of the note's lines: "1 NOTE ", "2 CONC ".
size_t leadBytes(int level) { return std::to_string(level + 1).size() + 6; }

}  // namespace

std::vector<NoteLine> joinNotePieces(const std::vector<NotePiece>& pieces, int level,
                                     int* guarded) {
  std::vector<TextLine> textLines;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i == 0 || !pieces[i - 1].fullWidth) {
      textLines.emplace_back();
    } else {
      textLines.back().pieceEnds.push_back(textLines.back().text.size());
    }
    TextLine& line = textLines.back();
    std::string text = pieces[i].text;
    line.atSignsSeparated = separateAtSigns(text) || line.atSignsSeparated;
    // "@" at the end of one piece and at the start of the next would be
    // "@@" once joined.
    if (!line.text.empty() && line.text.back() == '@' && !text.empty() && text.front() == '@') {
      line.text += kWordJoiner;
    }
    line.text += text;
  }

  std::vector<NoteLine> lines;
  bool firstChanged = false;
  for (const TextLine& textLine : textLines) {
    bool changed = textLine.atSignsSeparated;
    std::vector<std::string> values =
        cutIntoLines(textLine.text, leadBytes(level), textLine.pieceEnds);
    for (size_t i = 0; i < values.size(); ++i) {
      NoteLine::Kind kind = i > 0           ? NoteLine::Kind::kConc
                            : lines.empty() ? NoteLine::Kind::kNote
                                            : NoteLine::Kind::kCont;
      changed = guardPointerShape(values[i]) || changed;
      lines.push_back({kind, std::move(values[i])});
    }
    if (changed) ++*guarded;
    if (&textLine == &textLines.front()) firstChanged = changed;
  }
  // Gramps reads the joined text as a pointer too; its first "@" is then
  // the first byte of the NOTE line that is not a blank.
  std::string& first = lines.front().value;
  if (looksLikePointer(noteText(lines)) && first.find('@') != std::string::npos) {
    first.insert(first.find('@'), kWordJoiner);
    if (!firstChanged) ++*guarded;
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
