// The conversion of a GEDCOM file as the converters write it (a bare
// "0 HEAD", text bytes in a DOS code page) into GEDCOM 5.5.1 in UTF-8.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "gedmodern/summary.h"
#include "platform/file_system.h"

namespace gedconv {

// The new file and what was found on the way.
struct Modernized {
  std::string bytes;
  Summary summary;
};

// Where the new file's bytes go, in chunks of a few hundred KiB.
using WriteBytes = std::function<void(std::string_view bytes)>;

// Writes the new file for `input`, its text in DOS code page `codePage` (one
// of CodePage::knownNumbers(), code_page.h), to `write` and returns what was
// found, or
// ends the run with kExitBadInput and a message about the 1-based number of
// the line (early_end.h) on the first fault (the first line is not "0 HEAD",
// a line does not parse or is longer than kMaxInputLineBytes, a level skips
// one, the header already has lines under it, a byte has no character in
// the code page, the trailer "0 TRLR" is missing or is not the
// last line; DOS end-of-file bytes (26) after it are dropped). The input is
// read twice, the record identifiers first, and never held whole: the
// memory taken is a few MiB, and one bit for each identifier of the
// converters' form (record_ids.h), whatever the size of the file.
//
// The new file has the header below, then the lines between "0 HEAD" and
// "0 TRLR" with each text value converted to UTF-8, and a submitter record
// before "0 TRLR". Every line ends with CR LF, whatever the input used, and
// no line is longer than kMaxLineBytes (value_lines.h). The records, their
// ids and order and the lines stay; what changes:
// - control bytes (0 to 31 but the tab, and 127) in values become blanks;
// - the NOTE lines that follow each other in a record become one NOTE with
//   CONC and CONT lines (note_lines.h);
// - DATE values are written in the 5.5.1 date grammar (gedcom_date.h); a
//   DATE of blanks only is left out;
// - PLAC values lose their empty parts (place_text.h); a PLAC of nothing
//   but commas and blanks is left out; a line left out keeps its tag where
//   lines stand below it;
// - a SEX of blanks becomes U;
// - text values that readers would take for pointers get a word joiner
//   (pointer_guard.h); the values of HUSB, WIFE, CHIL, FAMS and FAMC that
//   are pointers stay as they are;
// - a value too long for one line goes on in CONC lines (value_lines.h).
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
Summary modernizeGedcom(InputFile& input, int codePage, std::string_view suiteVersion,
                        const WriteBytes& write);

// The same for an input in memory: the new file whole, for tests.
Modernized modernizeGedcom(std::string_view input, int codePage, std::string_view suiteVersion);

}  // namespace gedconv
