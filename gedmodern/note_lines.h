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

// The note of `pieces` (at least one) at level `level`: a full-width piece
// runs on into the next, a shorter one ends a line of text. Each line of
// text goes on a NOTE line (the first) or a CONT line, cut into CONC lines
// by cutIntoLines (value_lines.h) at the ends of its pieces and where it
// would grow too long. The text of the note is the pieces in order, CONT
// lines starting new lines of text. Reader-safe changes, none of which
// changes that text but for invisible word joiners:
// - a CONC line never begins with a blank and the line before it never
//   ends with one (readers drop such blanks): a cut at a blank moves on;
// - no line, and not the note as a whole, reads as a pointer
//   (pointer_guard.h).
// `guarded` counts the lines of text that got a word joiner against reading
// as a pointer.
std::vector<NoteLine> joinNotePieces(const std::vector<NotePiece>& pieces, int level, int* guarded);

// The text of a note as readers join its lines.
std::string noteText(const std::vector<NoteLine>& lines);

}  // namespace gedconv
