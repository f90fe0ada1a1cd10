/*
 * Turns the records of MARRFILE into GEDCOM families in one pass, taking the spouses and the event
 * from the record itself and the children from the tables, which must be filled before the pass
 * starts.
 */
#include "arbged/marriage_records.h"

#include <cstdint>
#include <vector>

#include "arbged/arbolix_number.h"
#include "arbged/child_placement.h"
#include "arbged/event_block.h"
#include "arbged/marriage_file.h"

namespace gedconv {

void writeMarriageRecords(ArbolixRun& run, RecordFile& marrfile) {
  const ArbolixTables& tables = run.tables;
  GedcomWriter& writer = run.writer;
  Dialogue& dialogue = run.dialogue;
  namespace layout = arbolix::marrfile;
  int64_t count = recordCount(marrfile);
  // Going through every pair for every family would cost pairs x families.
  const PairsByParent pairs(tables);
  std::vector<int16_t> children;  // kept for all the families
  for (int64_t m = 1; m <= count; ++m) {
    readRecord(marrfile, m);
    dialogue.showCounter(m, false);
    if (!isMarriagePresent(marrfile)) continue;
    // Both numbers are converted before the first line goes out, so an "Overflow" here leaves no
    // half-written family.
    int16_t husband = arbolixInteger(marrfile.bytes(layout::kHusband));
    int16_t wife = arbolixInteger(marrfile.bytes(layout::kWife));
    writer.recordLine(GedcomWriter::familyId(static_cast<int32_t>(m)), "FAM");
    if (husband > 0) writer.pointerLine(1, "HUSB", GedcomWriter::individualId(husband));
    if (wife > 0) writer.pointerLine(1, "WIFE", GedcomWriter::individualId(wife));
    // A negative husband is still the key: husband -10 with wife 11 looks up the pairs of parent
    // -10, not those of 11.
    int16_t key = husband != 0 ? husband : wife;
    childrenInOrder(m, key, tables, pairs, children);
    for (int16_t child : children) {
      writer.pointerLine(1, "CHIL", GedcomWriter::individualId(child));
    }
    writeRecordEvent(writer, "MARR", marrfile, layout::kMarriage);
  }
}

}  // namespace gedconv
