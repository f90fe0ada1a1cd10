// A DATE value of the converters in the GEDCOM 5.5.1 date grammar.
#pragma once

#include <string>
#include <string_view>

namespace gedconv {

struct ModernDate {
  enum class Form {
    kAsWritten,  // already in the grammar, unchanged
    kRewritten,  // the same content in the grammar ("00 MAR 1850" gives "MAR 1850")
    kPhrase,     // content the grammar cannot hold, kept in a date phrase
    kEmpty,      // nothing but blanks: no date
  };
  std::string value;
  Form form = Form::kAsWritten;
};

// The value for the DATE text `text` (ASCII letters and digits; other bytes
// are kept as they are inside a phrase). Blanks around and between the
// parts go, months are written in upper case, a day of 0 means no day:
//   "05 JAN 1900"  -> "05 JAN 1900"   "00 MAR 1850" -> "MAR 1850"
//   "00     1824"  -> "1824"          " 3 mar 1900 " -> "3 MAR 1900"
// ABT, CAL, EST, BEF, AFT, TO, FROM ... TO and BET ... AND before dates
// are kept. A date whose day the grammar cannot hold (a day without a
// month, a day the month does not have) becomes an interpreted date with the
// whole text as its phrase: "15     1900" -> "INT 1900 (15 1900)",
// "31 FEB 1900" -> "INT FEB 1900 (31 FEB 1900)". Any other text, a year of 0
// included, becomes a date phrase: "(UNKNOWN)".
ModernDate modernDate(std::string_view text);

// The same, worked out by the whole grammar; modernDate takes a shorter way
// for the form most dates have, with the same result.
ModernDate grammarDate(std::string_view text);

}  // namespace gedconv
