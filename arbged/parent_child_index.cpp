#include "arbged/parent_child_index.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace gedconv {

void readParentChildIndex(ArbolixRun& run, IndexFile& pcindex) {
  ArbolixTables& tables = run.tables;
  Dialogue& dialogue = run.dialogue;
  dialogue.showMessage("Reading parent/child index file");
  int16_t count = readIndexValue(pcindex);
  dialogue.showMessage("Index contains ", count, " pairs");
  tables.pairCount = std::max<int16_t>(count, 0);
  // At most 32767 pairs of three 16-bit elements: a count larger than the
  // file costs no more than this before the file runs out.
  tables.pcPairs = Table(tables.pairCount, 2);
  ChunkReader::Cursor in(pcindex.reader());  // one for all the pairs
  for (int i = 1; i <= tables.pairCount; ++i) {
    int16_t parent = readIndexValue(in);
    int16_t child = readIndexValue(in);
    // Each row checked once for both of its slots.
    const std::span<int16_t> pair = tables.pcPairs.slotsOf(i);
    pair[kPairParent - 1] = parent;
    pair[kPairChild - 1] = child;
    const std::span<int16_t> parents = tables.personParents.slotsOf(child);
    if (parents[0] == 0) {
      parents[0] = parent;
    } else {
      // A third or later parent replaces the second.
      parents[1] = parent;
    }
  }
}

}  // namespace gedconv
