#include "arbged/marriage_index.h"

namespace gedconv {

void readMarriageIndex(ArbolixRun& run, IndexFile& mindex) {
  ArbolixTables& tables = run.tables;
  Dialogue& dialogue = run.dialogue;
  dialogue.showMessage("Reading marriage index file");
  int16_t count = readIndexValue(mindex);
  dialogue.showMessage("Index contains ", count, " pairs");
  ChunkReader::Cursor in(mindex.reader());  // one for all the pairs
  for (int i = 1; i <= count; ++i) {
    int16_t person = readIndexValue(in);
    int16_t marriage = readIndexValue(in);
    bool filed = false;
    for (int16_t& slot : tables.personMarriages.slotsOf(person)) {
      if (slot == 0) {
        slot = marriage;
        filed = true;
        break;
      }
    }
    if (!filed) dialogue.showMessage("PERSON ", kZoneStep, person, " HAS OVER 8 MARRIAGES");
  }
}

}  // namespace gedconv
