// A text value cut into the lines of GEDCOM 5.5.1: a line of at most
// kMaxLineBytes, the value going on in CONC lines. Readers join CONC lines
// without a blank and drop the blanks at either end of a line, so a value is
// cut only between two characters that are not blanks; where it has no such
// place within a line, a WORD JOINER (pointer_guard.h) goes beside the blank
// at the cut, so that no line begins or ends with one.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gedconv {

// The longest line GEDCOM 5.5.1 allows, in bytes, its CR LF included.
inline constexpr size_t kMaxLineBytes = 255;

// True when a value of `valueBytes` goes on one line whose level, tag and
// blanks take `headBytes`, with room for a word joiner.
bool fitsOnOneLine(size_t valueBytes, size_t headBytes);

// Cuts a value that arrives in parts, handing on each line as soon as no
// later part can change it, so that a value of any length takes the memory
// of a few lines. The first line is for a line whose level, tag and blanks
// take `headBytes`, the others for CONC lines whose lead takes at most as
// many. Joined, the lines are the value with word joiners added; each leaves
// room for one more word joiner (the pointer guard of its line). A cut
// wanted before a part is made there if the characters around it are not
// blanks, else at the next place where they are not (or, past the room of
// the line, the last place before it); elsewhere a value is cut only where a
// line would grow too long.
class LineCutter {
 public:
  using Emit = std::function<void(std::string line)>;
  LineCutter(size_t headBytes, Emit emit);

  // Appends `text` (UTF-8, whole characters), with a cut wanted before it
  // when `cutWanted`.
  void add(std::string_view text, bool cutWanted);
  // Hands on the last line (an empty value gives one empty line). The cutter
  // is then empty again, for the next value.
  void finish();

 private:
  void cut();

  size_t room_;
  Emit emit_;
  std::string text_;            // the value from the start of the next line on
  std::vector<size_t> wanted_;  // offsets in text_, ascending
  bool joinerFirst_ = false;    // the next line begins at a blank
};

// The values of the lines that `value` is written in, as LineCutter cuts
// it, with cuts wanted at the `wanted` offsets (ascending).
std::vector<std::string> cutIntoLines(std::string_view value, size_t headBytes,
                                      std::span<const size_t> wanted = {});

}  // namespace gedconv
