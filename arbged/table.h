// A working table of 16-bit integers indexed from 0 to its upper bounds in
// one or two dimensions, every access checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gedconv {

class Table {
 public:
  // A table with rows 0..`rows` and columns 0..`columns`, all 0. A table of
  // one dimension has `columns` 0. Both bounds must be 0 or more.
  explicit Table(int64_t rows, int64_t columns = 0);

  // The element (row, column). An index outside its bounds ends the run
  // with "Subscript out of range".
  int16_t& at(int64_t row, int64_t column = 0);
  int16_t at(int64_t row, int64_t column = 0) const;

  int64_t rows() const { return rows_; }
  int64_t columns() const { return columns_; }

 private:
  size_t slot(int64_t row, int64_t column) const;

  int64_t rows_;
  int64_t columns_;
  std::vector<int16_t> elements_;
};

}  // namespace gedconv
