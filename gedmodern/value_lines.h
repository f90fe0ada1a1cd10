// A text value cut into the lines of GEDCOM 5.5.1: a line of at most
// kMaxLineBytes, the value going on in CONC lines. Readers join CONC lines
// without a blank and drop the blanks at either end of a line, so a value is
// cut only between two characters that are not blanks; where it has no such
// place within a line, a WORD JOINER (pointer_guard.h) goes beside the blank
// at the cut, so that no line begins or ends with one.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gedconv {

// The longest line GEDCOM 5.5.1 allows, in bytes, its CR LF included.
inline constexpr size_t kMaxLineBytes = 255;

// The values of the lines that `value` (UTF-8) is written in: the first for
// a line whose level, tag and blanks take `headBytes`, the others for CONC
// lines whose lead takes at most as many. Joined, they are `value` with word
// joiners added; each leaves room for one more word joiner (the pointer
// guard of its line). A cut at one of the `wanted` offsets (ascending) is
// made there if the characters around it are not blanks, else at the next
// place where they are not (or, past the room of the line, the last place
// before it); the text after the last wanted offset is cut only where a line
// would grow too long.
std::vector<std::string> cutIntoLines(std::string_view value, size_t headBytes,
                                      std::span<const size_t> wanted = {});

}  // namespace gedconv
