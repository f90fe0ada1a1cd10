// The conversion of a GEDCOM file as the converters write it (a bare
// "0 HEAD", text bytes in a DOS code page) into GEDCOM 5.5.1 in UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "code_pages/utf8_converter.h"
#include "gedmodern/summary.h"

namespace gedconv {

// The new file and what was found on the way.
struct Modernized {
  std::string bytes;
  Summary summary;
};

// Returns the new file for the bytes of `input`, or ends the run with
// kExitBadInput and a message about the 1-based number of the line
// (early_end.h) on the first fault (the first line is not "0 HEAD", a line does not parse, a
// level skips one, the header already has lines under it, a byte has no
// character in the converter's code page, the trailer "0 TRLR" is missing
// or is not the last line; DOS end-of-file bytes (26) after it are dropped).
//
// The new file has the header below, then the lines between "0 HEAD" and
// "0 TRLR" with each text value converted to UTF-8, and a submitter record
// before "0 TRLR". Every line ends with CR LF, whatever the input used. The
// records, their ids and order and the lines stay; what changes:
// - control bytes (0 to 31 but the tab, and 127) in values become blanks;
// - the NOTE lines that follow each other in a record become one NOTE with
//   CONC and CONT lines (note_lines.h);
// - DATE values are written in the 5.5.1 date grammar (gedcom_date.h); a
//   DATE of blanks only is left out;
// - text values that readers would take for pointers get a word joiner
//   (pointer_guard.h); the values of HUSB, WIFE, CHIL, FAMS and FAMC that
//   are pointers stay as they are.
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
Modernized modernizeGedcom(std::string_view input, Utf8Converter& converter,
                           std::string_view suiteVersion);

}  // namespace gedconv
