#include "arbged/child_placement.h"

#include <algorithm>
#include <numeric>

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

void placeChildren(ArbolixRun& run, int64_t personCount) {
  ArbolixTables& tables = run.tables;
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
        run.dialogue.showMessage("Marriage number ", m, " has over 24 kids");
        run.dialogue.pauseSeconds(1);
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

PairsByParent::PairsByParent(const ArbolixTables& tables) {
  std::vector<int32_t> rows(static_cast<size_t>(tables.pairCount));
  std::iota(rows.begin(), rows.end(), 1);
  // Stable, so that each parent's rows keep their file order.
  std::stable_sort(rows.begin(), rows.end(), [&](int32_t a, int32_t b) {
    return tables.pcPairs.at(a, kPairParent) < tables.pcPairs.at(b, kPairParent);
  });
  rows_ = std::move(rows);
  parents_.reserve(rows_.size());
  for (int32_t row : rows_) parents_.push_back(tables.pcPairs.at(row, kPairParent));
}

std::span<const int32_t> PairsByParent::rowsOf(int16_t parent) const {
  auto [first, last] = std::equal_range(parents_.begin(), parents_.end(), parent);
  return std::span<const int32_t>(rows_).subspan(static_cast<size_t>(first - parents_.begin()),
                                                 static_cast<size_t>(last - first));
}

std::vector<int16_t> childrenInOrder(int64_t m, int16_t key, const ArbolixTables& tables,
                                     const PairsByParent& pairs) {
  std::vector<int16_t> children;
  for (int32_t row : pairs.rowsOf(key)) {
    int16_t child = tables.pcPairs.at(row, kPairChild);
    if (child != 0 && isFiledUnder(m, child, tables)) children.push_back(child);
  }
  return children;
}

}  // namespace gedconv
