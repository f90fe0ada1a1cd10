// Reading PCINDEX into the pair table and each child's parents.
#pragma once

#include "arbged/arbolix_run.h"
#include "arbged/index_file.h"

namespace gedconv {

// Shows "Reading parent/child index file" and the pair count, creates
// pcPairs for that many pairs (none for a negative count) and fills it in
// file order; each pair's parent goes into the child's first parent slot if
// it is free, else into the second. Ends the run with "Subscript out of
// range" for a child outside 0..4000, and as readIndexValue does for a short
// or damaged file (a count larger than the pairs present included).
void readParentChildIndex(ArbolixRun& run, IndexFile& pcindex);

}  // namespace gedconv
