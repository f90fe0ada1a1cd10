// Writing one GEDCOM individual record per person record of PERSFILE.
#pragma once

#include <string_view>

#include "arbged/arbolix_layout.h"
#include "arbged/arbolix_run.h"
#include "arbged/fixed_text.h"
#include "arbged/record_file.h"

namespace gedconv {

// Room for the NAME value at its longest: the given names and the surname
// at their field widths, two blanks and two slashes.
inline constexpr size_t kNameValueRoom =
    arbolix::persfile::kGivenNames.width + 2 + arbolix::persfile::kSurname.width + 2;
using NameValue = FixedText<kNameValueRoom>;

// The NAME value: the given names and the surname, each without trailing
// blanks, the given names filled with blanks until they hold two, then
// "/" surname "/" ("Peter" and "Smith" give "Peter  /Smith/"). The trimmed
// texts must fit their fields together (std::logic_error otherwise).
NameValue nameValue(std::string_view givenNames, std::string_view surname);

// For each record of PERSFILE in order: shows its number on the counter
// line (left unfinished) and, when its person number is 1 or more, writes
// the INDI record with NAME, SEX, BIRT, DEAT, BURI, the FAMS lines of the
// record's personMarriages and the FAMC line of its parentFamily. Ends the
// run with "Overflow" for a person number beyond 16 bits and with
// "Subscript out of range" for a record beyond 4000.
void writePersonRecords(ArbolixRun& run, RecordFile& persfile);

}  // namespace gedconv
