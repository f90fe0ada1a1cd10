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
  // The table has a row for each pair: the pairs go straight into its
  // elements, without a check for each.
  const std::span<int16_t> pairs = tables.pcPairs.elements();
  const size_t rowSize = static_cast<size_t>(tables.pcPairs.columns()) + 1;
  ChunkReader::Cursor in(pcindex.reader());  // one for all the pairs
  for (int i = 1; i <= tables.pairCount; ++i) {
    int16_t parent = readIndexValue(in);
    int16_t child = readIndexValue(in);
    const size_t row = static_cast<size_t>(i) * rowSize;
    pairs[row + kPairParent] = parent;
    pairs[row + kPairChild] = child;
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
