// The NOTE pieces of one record joined into one note with continuation
// lines, written so that today's readers get its text back whole.
#pragma once

#include <string>
#include <vector>

namespace gedconv {

// The width at which the card converters cut a note into pieces: a piece
// of that many bytes was cut in the middle of a line of text, a shorter
// one ended a line.
inline constexpr size_t kNotePieceWidth = 78;

struct NotePiece {
  std::string text;  // in UTF-8
  bool fullWidth;    // the piece had kNotePieceWidth bytes in the input
};

// One line of the joined note: the NOTE itself, then CONC (the text goes on
// in the same line) or CONT (a new line of text).
struct NoteLine {
  enum class Kind { kNote, kConc, kCont };
  Kind kind;
  std::string value;
};

// The note of `pieces` (at least one): the first piece on the NOTE line,
// each further piece on a CONC line after a full-width piece, else on a
// CONT line. The text of the note is the pieces in order, CONT lines
// starting new lines of text. Two reader-safe changes of where lines break,
// neither of which changes that text:
// - a CONC line never begins with a blank (readers drop such blanks): its
//   leading blanks and the character after them go to the line before;
// - no line, and not the note as a whole, reads as a pointer
//   (pointer_guard.h).
// `guarded` counts the lines that got a word joiner.
std::vector<NoteLine> joinNotePieces(const std::vector<NotePiece>& pieces, int* guarded);

// The text of a note as readers join its lines.
std::string noteText(const std::vector<NoteLine>& lines);

}  // namespace gedconv
