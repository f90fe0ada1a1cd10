// The conversion of a GEDCOM file as the converters write it (a bare
// "0 HEAD", text bytes in a DOS code page) into GEDCOM 5.5.1 in UTF-8.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/utf8_converter.h"

namespace gedconv {

// Bad input: what is wrong, and the 1-based number of the line where it is.
class InputError : public std::runtime_error {
 public:
  InputError(int line, const std::string& message)
      : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Returns the bytes of the new file for the bytes of `input`, or throws
// InputError on the first fault (the first line is not "0 HEAD", a line
// does not parse, a level skips one, the header already has lines under it,
// a byte has no character in the converter's code page, the trailer
// "0 TRLR" is missing or is not the last line).
//
// The new file has the header below, then every line between "0 HEAD" and
// "0 TRLR" as it was, with each text value converted to UTF-8 and each "@"
// in it doubled (a single "@" starts a pointer in GEDCOM 5.5.1); the values
// of HUSB, WIFE, CHIL, FAMS and FAMC stay pointers. A submitter record comes
// before "0 TRLR". Every line ends with CR LF, whatever the input used.
//
//   0 HEAD
//   1 SOUR GEDCONV
//   2 VERS <suiteVersion>
//   2 NAME GEDCONV gedmodern
//   1 GEDC
//   2 VERS 5.5.1
//   2 FORM LINEAGE-LINKED
//   1 CHAR UTF-8
//   1 SUBM @U1@
std::string modernizeGedcom(std::string_view input, Utf8Converter& converter,
                            std::string_view suiteVersion);

}  // namespace gedconv
