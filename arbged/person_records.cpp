/*
 * Turns person records into GEDCOM individuals, taking names and events from the record itself and
 * the family links from tables that earlier steps must have filled. The pass reads those tables
 * without changing them. Field texts are views of the record last read, so a person is written in
 * full before the next record is read.
 */
#include "arbged/person_records.h"

#include <algorithm>

#include "arbged/arbolix_number.h"
#include "arbged/event_block.h"
#include "common/text.h"

namespace gedconv {

NameValue nameValue(std::string_view givenNames, std::string_view surname) {
  const std::string_view given = trimmed(givenNames);
  NameValue value;
  value.append(given);
  // Only whether there are none, one or more blanks matters.
  const size_t first = given.find(' ');
  // "John" holds no blank and gets two, "Mary Ann" holds one and gets one more, and a name with
  // two or more gets none.
  const size_t blanks = first == std::string_view::npos                        ? 0
                        : given.find(' ', first + 1) == std::string_view::npos ? 1
                                                                               : 2;
  if (blanks < 2) value.append(2 - blanks, ' ');
  // Both slashes are written even when the surname is empty, which then gives "//".
  value.append("/");
  value.append(trimmed(surname));
  value.append("/");
  return value;
}

void writePersonRecords(ArbolixRun& run, RecordFile& persfile) {
  const ArbolixTables& tables = run.tables;
  GedcomWriter& writer = run.writer;
  Dialogue& dialogue = run.dialogue;
  namespace layout = arbolix::persfile;
  int64_t count = recordCount(persfile);
  for (int64_t r = 1; r <= count; ++r) {
    readRecord(persfile, r);
    dialogue.showCounter(r, false);
    int16_t n = arbolixInteger(persfile.bytes(layout::kPersonNumber));
    // A record with number 0 or less is counted on the screen but writes nothing.
    if (n < 1) continue;
    writer.recordLine(GedcomWriter::individualId(n), "INDI");
    // The NameValue is a temporary that lives until the call ends, so its view stays valid while
    // the line is written.
    writer.valueLine(
        1, "NAME",
        nameValue(persfile.text(layout::kGivenNames), persfile.text(layout::kSurname)).view());
    writer.valueLine(1, "SEX", persfile.text(layout::kSex).substr(0, 1));
    writeRecordEvent(writer, "BIRT", persfile, layout::kBirth);
    writeRecordEvent(writer, "DEAT", persfile, layout::kDeath);
    writeRecordEvent(writer, "BURI", persfile, layout::kBurial);
    // The record number, not the person number, is the person's index in
    // the tables.
    for (int k = 1; k <= kMarriagesPerPerson; ++k) {
      int16_t m = tables.personMarriages.at(r, k);
      // The first empty slot ends the list; a marriage behind a gap would not be written.
      if (m == 0) break;
      writer.pointerLine(1, "FAMS", GedcomWriter::familyId(m));
    }
    int16_t family = tables.parentFamily.at(r);
    if (family != 0) writer.pointerLine(1, "FAMC", GedcomWriter::familyId(family));
  }
}

}  // namespace gedconv
