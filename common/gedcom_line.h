// One line of a GEDCOM file split into its fields: level, optional
// cross-reference identifier, tag and optional value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gedconv {

// The fields of a parsed line. The views point into the line text, which
// must stay alive as long as they are used.
struct GedcomLine {
  int level = 0;
  std::string_view xref;  // "@I12@" on a record line, else empty
  std::string_view tag;
  // Present when the tag is followed by a blank; the value may then be empty
  // ("1 MARR ") or blanks only ("1 SEX  " has the value " ").
  std::optional<std::string_view> value;

  // The bytes before the value, its leading blank included when there is a
  // value: "1 NAME " of "1 NAME Hans /Weber/". Always ASCII.
  std::string_view head;
};

// Parses one line (without its line end). The grammar: a level of one or two
// digits (no leading zero), one blank, optionally an identifier between "@"
// signs (printable ASCII inside) and one blank, a tag of ASCII letters,
// digits and "_", and optionally one blank and the value (any bytes but CR
// and LF). On success returns the fields; otherwise fills `*reason` with
// what is wrong, in words for a message, and returns nullopt.
std::optional<GedcomLine> parseGedcomLine(std::string_view line, std::string* reason);

}  // namespace gedconv
