// The GEDCOM lines of one Arbolix event block: a date and three place parts.
#pragma once

#include <string_view>

#include "arbged/arbolix_layout.h"
#include "arbged/record_file.h"
#include "common/gedcom_writer.h"

namespace gedconv {

// True when every byte of `field` is a blank (a zero byte is not). Looked
// at eight bytes at a time, up to the first word with another byte.
bool isBlankField(std::string_view field);

// Writes "1 " tag, then "2 DATE " with the date upper-cased and untrimmed
// when the date is not blank, then "2 PLAC " with the three parts trimmed
// and joined by commas (empty parts keep their commas) when not all of them
// are blank. Writes nothing when all four fields are blank. The trimmed
// place parts must fit the three place fields together (std::logic_error
// otherwise).
void writeEventBlock(GedcomWriter& writer, std::string_view tag, std::string_view date,
                     std::string_view place1, std::string_view place2, std::string_view place3);

// writeEventBlock with the four fields of `block` in the record last read
// into `record`; `block.all` must be the four fields (isWholeBlock). Most
// blocks are blank: a block is first looked at as one field, and one that
// is blank as a whole writes nothing at once.
void writeRecordEvent(GedcomWriter& writer, std::string_view tag, const RecordFile& record,
                      const arbolix::EventBlock& block);

}  // namespace gedconv
