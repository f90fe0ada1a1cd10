#include "arbged/child_placement.h"

namespace gedconv {

namespace {

// Files u into the first free slot of marriage m; false when all are taken.
bool fileChild(int64_t m, int64_t u, ArbolixTables& tables) {
  for (int j = 1; j <= kChildrenPerMarriage; ++j) {
    int16_t& slot = tables.familyChildren.at(m, j);
    if (slot == 0) {
      slot = static_cast<int16_t>(u);
      return true;
    }
  }
  return false;
}

// placeChildren visits each person once, so a child stands at most once in
// a family and one match is all there is.
bool isFiledUnder(int64_t m, int16_t child, const ArbolixTables& tables) {
  for (int j = 1; j <= kChildrenPerMarriage; ++j) {
    if (tables.familyChildren.at(m, j) == child) return true;
  }
  return false;
}

}  // namespace

void placeChildren(int64_t personCount, ArbolixTables& tables, Dialogue& dialogue) {
  for (int64_t u = 1; u <= personCount; ++u) {
    int16_t first = tables.personParents.at(u, 1);
    if (first == 0) continue;
    int16_t second = tables.personParents.at(u, 2);
    for (int k = 1; k <= kMarriagesPerPerson; ++k) {
      int16_t m = tables.personMarriages.at(first, k);
      if (m == 0) break;
      // The first parent is a spouse of m already, since m comes from that
      // parent's own list.
      if (tables.marriageSpouses.at(m, kHusbandSlot) != second &&
          tables.marriageSpouses.at(m, kWifeSlot) != second) {
        continue;
      }
      tables.parentFamily.at(u) = m;
      if (!fileChild(m, u, tables)) {
        dialogue.showMessage("Marriage number ", m, " has over 24 kids");
        dialogue.pauseSeconds(1);
      }
      break;
    }
  }
}

std::vector<int16_t> childrenInOrder(int64_t m, int16_t key, const ArbolixTables& tables) {
  std::vector<int16_t> children;
  for (int i = 1; i <= tables.pairCount; ++i) {
    if (tables.pcPairs.at(i, kPairParent) != key) continue;
    int16_t child = tables.pcPairs.at(i, kPairChild);
    // Empty slots hold 0, so child 0 would match each of them.
    if (child != 0 && isFiledUnder(m, child, tables)) children.push_back(child);
  }
  return children;
}

}  // namespace gedconv
