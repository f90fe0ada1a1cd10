// A working table of 16-bit integers indexed from 0 to its upper bounds in
// one or two dimensions, every access checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gedconv {

class Table {
 public:
  // A table with rows 0..`rows` and columns 0..`columns`, all 0. A table of
  // one dimension has `columns` 0. Both bounds must be 0 or more. Throws
  // std::bad_alloc when there is no memory for the elements.
  explicit Table(int64_t rows, int64_t columns = 0);

  // The element (row, column). An index outside its bounds ends the run
  // with "Subscript out of range".
  int16_t& at(int64_t row, int64_t column = 0) { return elements_[slot(row, column)]; }
  int16_t at(int64_t row, int64_t column = 0) const { return elements_[slot(row, column)]; }

  // The slots (row, 1..columns) of a row, the row checked once: for a pass
  // over the slots of one row. A row outside its bounds ends the run with
  // "Subscript out of range".
  std::span<int16_t> slotsOf(int64_t row) {
    return std::span<int16_t>(elements_.data() + slot(row, 0) + 1, static_cast<size_t>(columns_));
  }
  std::span<const int16_t> slotsOf(int64_t row) const {
    return std::span<const int16_t>(elements_.data() + slot(row, 0) + 1,
                                    static_cast<size_t>(columns_));
  }

  // All the elements, row after row: (row, column) is element
  // row * (columns() + 1) + column. For a pass over a whole table without a
  // check for each element.
  std::span<int16_t> elements() { return {elements_.data(), elements_.size()}; }
  std::span<const int16_t> elements() const { return {elements_.data(), elements_.size()}; }

  int64_t rows() const { return rows_; }
  int64_t columns() const { return columns_; }

 private:
  // Checked inline: the tables are read for every record written.
  size_t slot(int64_t row, int64_t column) const {
    if (row < 0 || row > rows_ || column < 0 || column > columns_) outOfRange();
    return static_cast<size_t>(row * (columns_ + 1) + column);
  }
  [[noreturn]] static void outOfRange();

  int64_t rows_;
  int64_t columns_;
  std::vector<int16_t> elements_;  // (rows_ + 1) * (columns_ + 1) of them
};

}  // namespace gedconv
