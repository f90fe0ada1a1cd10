// The GEDCOM lines of one Arbolix event block: a date and three place parts.
#pragma once

#include <string_view>

#include "common/gedcom_writer.h"

namespace gedconv {

// True when every byte of `field` is a blank (a zero byte is not).
bool isBlankField(std::string_view field);

// Writes "1 " tag, then "2 DATE " with the date upper-cased and untrimmed
// when the date is not blank, then "2 PLAC " with the three parts trimmed
// and joined by commas (empty parts keep their commas) when not all of them
// are blank. Writes nothing when all four fields are blank. The trimmed
// place parts must fit the three place fields together (std::logic_error
// otherwise).
void writeEventBlock(GedcomWriter& writer, std::string_view tag, std::string_view date,
                     std::string_view place1, std::string_view place2, std::string_view place3);

}  // namespace gedconv
