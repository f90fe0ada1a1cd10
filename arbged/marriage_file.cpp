#include "arbged/marriage_file.h"

#include "arbged/arbolix_number.h"

namespace gedconv {

bool isMarriagePresent(const RecordFile& marrfile) {
  return isArbolixPositive(marrfile.bytes(arbolix::marrfile::kMark));
}

void readMarriageFile(ArbolixRun& run, RecordFile& marrfile) {
  ArbolixTables& tables = run.tables;
  Dialogue& dialogue = run.dialogue;
  dialogue.showMessage("Reading marriage file");
  int64_t count = recordCount(marrfile);
  for (int64_t m = 1; m <= count; ++m) {
    readRecord(marrfile, m);
    dialogue.showCounter(m, false);
    if (!isMarriagePresent(marrfile)) continue;
    int16_t husband = arbolixInteger(marrfile.bytes(arbolix::marrfile::kHusband));
    int16_t wife = arbolixInteger(marrfile.bytes(arbolix::marrfile::kWife));
    tables.marriageSpouses.at(m, kHusbandSlot) = husband;
    tables.marriageSpouses.at(m, kWifeSlot) = wife;
    // The counter rewrites the line from column 1 without clearing it, so
    // the longer text of an earlier record stays visible to its right.
    dialogue.show("  HUS=", husband, "  WIF=", wife);
  }
}

}  // namespace gedconv
