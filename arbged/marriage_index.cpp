#include "arbged/marriage_index.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace gedconv {

void readMarriageIndex(ArbolixRun& run, IndexFile& mindex) {
  ArbolixTables& tables = run.tables;
  Dialogue& dialogue = run.dialogue;
  dialogue.showMessage("Reading marriage index file");
  int16_t count = readIndexValue(mindex);
  dialogue.showMessage("Index contains ", count, " pairs");
  ChunkReader::Cursor in(mindex.reader());  // one for all the pairs
  // An index lists a person's pairs one after the other, so the search for
  // a free slot starts after the slot the person's last pair took: the
  // slots before it were taken already, and stay taken. A pair whose
  // marriage is 0 takes no slot (the slot stays free), and the next search
  // starts at that same slot.
  int32_t lastPerson = -1;  // no person: slotsOf refuses -1 before it is kept
  size_t firstUntried = 0;  // of lastPerson's slots
  for (int i = 1; i <= count; ++i) {
    int16_t person = readIndexValue(in);
    int16_t marriage = readIndexValue(in);
    const std::span<int16_t> slots = tables.personMarriages.slotsOf(person);
    size_t k = person == lastPerson ? firstUntried : 0;
    while (k < slots.size() && slots[k] != 0) ++k;
    lastPerson = person;
    if (k == slots.size()) {
      firstUntried = k;
      dialogue.showMessage("PERSON ", kZoneStep, person, " HAS OVER 8 MARRIAGES");
      continue;
    }
    slots[k] = marriage;
    firstUntried = marriage != 0 ? k + 1 : k;
  }
}

}  // namespace gedconv
