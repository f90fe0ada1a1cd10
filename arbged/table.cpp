#include "arbged/table.h"

#include "platform/run_end.h"

namespace gedconv {

Table::Table(int64_t rows, int64_t columns)
    : rows_(rows),
      columns_(columns),
      elements_(static_cast<size_t>((rows + 1) * (columns + 1)), 0) {}

int16_t& Table::at(int64_t row, int64_t column) { return elements_[slot(row, column)]; }

int16_t Table::at(int64_t row, int64_t column) const { return elements_[slot(row, column)]; }

size_t Table::slot(int64_t row, int64_t column) const {
  if (row < 0 || row > rows_ || column < 0 || column > columns_) {
    fail(Failure::kSubscriptOutOfRange);
  }
  return static_cast<size_t>(row * (columns_ + 1) + column);
}

}  // namespace gedconv
