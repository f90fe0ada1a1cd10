// The NOTE pieces of one record joined into one note with continuation
// lines, written so that today's readers get its text back whole.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "gedmodern/value_lines.h"

namespace gedconv {

// The width at which the card converters cut a note into pieces: a piece
// of that many bytes was cut in the middle of a line of text, a shorter
// one ended a line.
inline constexpr size_t kNotePieceWidth = 78;

// Bytes of a note's lines held back until its end, so that the note as a
// whole can be looked at (see NoteJoiner); a longer note is written as it
// comes.
inline constexpr size_t kNoteWindowBytes = 64 * 1024;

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

// Joins the pieces of one note at level `level`, handing on its lines: a
// full-width piece runs on into the next, a shorter one ends a line of text.
// Each line of text goes on a NOTE line (the first) or a CONT line, cut into
// CONC lines by LineCutter at the ends of its pieces and where it would grow
// too long. The text of the note is the pieces in order, CONT lines starting
// new lines of text. Reader-safe changes, none of which changes that text but
// for invisible word joiners:
// - a CONC line never begins with a blank and the line before it never
//   ends with one (readers drop such blanks): a cut at a blank moves on;
// - no line, and not the note as a whole, reads as a pointer
//   (pointer_guard.h). Gramps joins the lines first: a note that begins and
//   ends with "@" gets the joiner before its first "@". Where the note's
//   lines run past kNoteWindowBytes before its end, its first line gets the
//   joiner when it begins with "@", as the end is not known yet.
class NoteJoiner {
 public:
  using Emit = std::function<void(const NoteLine& line)>;
  NoteJoiner(int level, Emit emit);
  NoteJoiner(const NoteJoiner&) = delete;
  NoteJoiner& operator=(const NoteJoiner&) = delete;

  void add(const NotePiece& piece);
  // Hands on the note's last lines (at least one piece must have come), and
  // returns how many of its lines of text got a word joiner against reading
  // as a pointer. The joiner is then ready for the next note at the same
  // level.
  int finish();
  // Makes the joiner ready for a note at `level`; any note under way is
  // dropped.
  void start(int level);

 private:
  void endTextLine();
  void lineCut(std::string value);
  void deliver(NoteLine line);
  void guardFirstLine();
  void startWriting();
  bool beginsWithAtSign() const;

  Emit emit_;
  int level_;
  LineCutter cutter_;
  bool started_ = false;
  bool previousFull_ = false;
  char lastByte_ = 0;  // of the line of text so far
  NoteLine::Kind nextKind_ = NoteLine::Kind::kNote;
  bool lineChanged_ = false;  // the line of text now being cut got a joiner
  bool firstChanged_ = false;
  int textLinesEnded_ = 0;
  int guarded_ = 0;
  bool writing_ = false;  // the lines go on as they come
  std::vector<NoteLine> held_;
  std::string scratch_;
  size_t heldBytes_ = 0;
};

// The lines of the note of `pieces` (at least one), as NoteJoiner joins
// them; `guarded` counts up as finish() returns.
std::vector<NoteLine> joinNotePieces(const std::vector<NotePiece>& pieces, int level, int* guarded);

// The text of a note as readers join its lines.
std::string noteText(const std::vector<NoteLine>& lines);

}  // namespace gedconv
