/*
 * Sizes the table's storage and ends the run on a bad index.
 */
#include "arbged/table.h"

#include "base/run_end.h"

namespace gedconv {

// Bounds are inclusive: rows 3 and columns 2 take 4 * 3 = 12 elements.
Table::Table(int64_t rows, int64_t columns)
    : rows_(rows), columns_(columns), elements_(static_cast<size_t>((rows + 1) * (columns + 1))) {}

void Table::outOfRange() { fail(Failure::kSubscriptOutOfRange); }

}  // namespace gedconv
