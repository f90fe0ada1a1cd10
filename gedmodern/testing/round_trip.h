// The check of a round trip: a converter's GEDCOM file against what
// gedmodern made of it.
#pragma once

#include <string>
#include <string_view>

namespace gedconv::test {

// Checks with GoogleTest expectations that `modern` is `raw` with the new
// header, the submitter record before the trailer, and every other line
// read back the same, its text turned back into `raw`'s bytes (word joiners
// left out, code page `codePage`): each NOTE with its CONC and CONT lines
// holds the text of the NOTE pieces it was made of (a piece of 78 bytes
// runs on into the next, a shorter one ends a line); each DATE holds the
// words of its date (a day "00" aside), as a date, an interpreted date's
// phrase or a date phrase; each PLAC its parts without the empty ones,
// joined by ", " (a PLAC of commas and blanks is left out); a SEX of blanks
// is "U"; every other line is the
// same line, with blanks for control bytes, its value going on in the CONC
// lines below it. Lines without bytes above 127, "@", control bytes or
// a date or note rewrite are byte for byte the same. Returns how many input
// lines were not copied byte for byte.
int expectRoundTrip(std::string_view raw, std::string_view modern, int codePage);

}  // namespace gedconv::test
