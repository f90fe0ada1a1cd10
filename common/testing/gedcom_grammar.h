// Checks a finished GEDCOM file against the lines the suite can write: the
// header, the individual and family records with the lines that belong to
// them in their order, and the trailer, every line ended by CR LF.
#pragma once

#include <string>
#include <string_view>

namespace gedconv::test {

// Which converter wrote the file: the card converters write OCCU, NOTE and
// "1 MARR " (with its blank), ARBGED none of the first two and "1 MARR".
enum class GedcomFlavour { kCard, kArbged };

// An empty text when every line of `file` is one the suite can write, in a
// place where it can stand; else the number and text of the first line that
// is not, with the reason.
std::string gedcomFormatError(std::string_view file, GedcomFlavour flavour);

}  // namespace gedconv::test
