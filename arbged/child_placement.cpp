#include "arbged/child_placement.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace gedconv {

namespace {

// Files u into the first free slot of marriage m; false when all are taken.
bool fileChild(int64_t m, int64_t u, ArbolixTables& tables) {
  for (int16_t& slot : tables.familyChildren.slotsOf(m)) {
    if (slot == 0) {
      slot = static_cast<int16_t>(u);
      return true;
    }
  }
  return false;
}

// placeChildren visits each person once, so a child stands at most once in
// a family and one match is all there is. The slots are filled without
// gaps, so the first empty one ends the search; `child` is never 0.
bool isAmong(int16_t child, std::span<const int16_t> slots) {
  for (const int16_t filed : slots) {
    if (filed == child) return true;
    if (filed == 0) return false;
  }
  return false;
}

// Whether `child` is filed under marriage m.
bool isFiledUnder(int64_t m, int16_t child, const ArbolixTables& tables) {
  return isAmong(child, tables.familyChildren.slotsOf(m));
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
  const int32_t count = tables.pairCount;
  if (count == 0) return;
  // The parents are seen where the table holds them, with one check that
  // the table holds all the pairs, for the three passes below.
  tables.pcPairs.at(count, kPairParent);
  const std::span<const int16_t> elements = tables.pcPairs.elements();
  const size_t rowSize = static_cast<size_t>(tables.pcPairs.columns()) + 1;
  const auto parentOf = [&](int32_t i) {
    return elements[static_cast<size_t>(i) * rowSize + kPairParent];
  };
  // A counting sort over the parents that occur: linear in the pairs, and
  // stable, so that each parent's rows keep their file order.
  int16_t lowest = parentOf(1);
  int16_t highest = lowest;
  for (int32_t i = 2; i <= count; ++i) {
    lowest = std::min(lowest, parentOf(i));
    highest = std::max(highest, parentOf(i));
  }
  lowest_ = lowest;
  // Counted two places on, so that after the rows are placed starts_[k]
  // is where the rows of parent lowest_ + k begin and starts_[k + 1] where
  // they end.
  starts_.assign(static_cast<size_t>(int64_t{highest} - lowest_ + 3), 0);
  for (int32_t i = 1; i <= count; ++i) {
    ++starts_[static_cast<size_t>(int64_t{parentOf(i)} - lowest_ + 2)];
  }
  std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
  // Every one of the rows is placed below, so they are not cleared first.
  rows_.reset(new int32_t[static_cast<size_t>(count)]);
  rowCount_ = static_cast<size_t>(count);
  for (int32_t i = 1; i <= count; ++i) {
    const size_t k = static_cast<size_t>(int64_t{parentOf(i)} - lowest_);
    rows_[static_cast<size_t>(starts_[k + 1]++)] = i;
  }
}

std::span<const int32_t> PairsByParent::rowsOf(int16_t parent) const {
  const int64_t k = int64_t{parent} - lowest_;
  if (k < 0 || k + 1 >= static_cast<int64_t>(starts_.size())) return {};
  const size_t first = static_cast<size_t>(starts_[static_cast<size_t>(k)]);
  const size_t last = static_cast<size_t>(starts_[static_cast<size_t>(k) + 1]);
  return std::span<const int32_t>(rows_.get(), rowCount_).subspan(first, last - first);
}

std::vector<int16_t> childrenInOrder(int64_t m, int16_t key, const ArbolixTables& tables,
                                     const PairsByParent& pairs) {
  std::vector<int16_t> children;
  childrenInOrder(m, key, tables, pairs, children);
  return children;
}

void childrenInOrder(int64_t m, int16_t key, const ArbolixTables& tables,
                     const PairsByParent& pairs, std::vector<int16_t>& children) {
  children.clear();
  // The family's slots, checked once, when the first child is looked for
  // (not before: a family whose key has no child is not looked at).
  std::span<const int16_t> filed;
  bool haveFiled = false;
  for (int32_t row : pairs.rowsOf(key)) {
    int16_t child = tables.pcPairs.at(row, kPairChild);
    if (child == 0) continue;
    if (!haveFiled) {
      filed = tables.familyChildren.slotsOf(m);
      haveFiled = true;
    }
    if (isAmong(child, filed)) children.push_back(child);
  }
}

}  // namespace gedconv
