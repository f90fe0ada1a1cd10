// Placing every child under the marriage of its parents, and the order in
// which a family's children are written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "arbged/arbolix_run.h"

namespace gedconv {

// For persons 1..personCount: among the marriages of the child's first
// parent, in MINDEX order, the first one with the second parent (0 when only
// one is known) as a spouse becomes the child's parentFamily, and the child
// is filed into that marriage's familyChildren in person-number order. A
// 25th child shows "Marriage number " m " has over 24 kids" and pauses one
// second; it keeps its parentFamily. Ends the run with "Subscript out of
// range" for a person beyond 4000 or a marriage outside 0..1500.
void placeChildren(ArbolixRun& run, int64_t personCount);

// The children of marriage m in output order: for each pair of PCINDEX whose
// parent is `key`, in file order, its child if the child is filed under m.
// A pair listed twice gives its child twice; a pair with child 0 gives
// nothing.
std::vector<int16_t> childrenInOrder(int64_t m, int16_t key, const ArbolixTables& tables);

// The rows of pcPairs grouped by parent, each parent's rows in file order,
// so that a family's children are found without a pass over every pair.
// Taken from the tables as they are at construction.
class PairsByParent {
 public:
  explicit PairsByParent(const ArbolixTables& tables);
  // The rows whose parent is `parent`, in ascending order.
  std::span<const int32_t> rowsOf(int16_t parent) const;

 private:
  int32_t lowest_ = 0;               // the lowest parent of any pair
  std::vector<int32_t> starts_;      // the rows of parent lowest_ + k begin at rows_[starts_[k]]
  std::unique_ptr<int32_t[]> rows_;  // by parent, each parent's rows in file order
  size_t rowCount_ = 0;
};

// The same children as childrenInOrder(m, key, tables), found through
// `pairs`, which must have been made from `tables`.
std::vector<int16_t> childrenInOrder(int64_t m, int16_t key, const ArbolixTables& tables,
                                     const PairsByParent& pairs);
// The same, put into `children` in place of what it held: a pass over all
// the families keeps one vector, and allocates only when a family has more
// children than any before it.
void childrenInOrder(int64_t m, int16_t key, const ArbolixTables& tables,
                     const PairsByParent& pairs, std::vector<int16_t>& children);

}  // namespace gedconv
