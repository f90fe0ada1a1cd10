/*
 * Checks the bounds, layout, zeroing and moves of Table. The bounds are tried on the tables of a
 * real run, the rest on small tables whose element positions can be worked out by hand. endOf
 * turns the way a call ends into text, "completed" or the fatal report, so an access that ends the
 * run can be compared like any other value.
 */
#include "arbged/table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "arbged/arbolix_tables.h"
#include "platform/testing/end_of.h"

namespace gedconv {
namespace {

using test::endOf;

TEST(Table, ChecksEveryIndexAgainstItsBounds) {
  ArbolixTables tables;
  struct Case {
    const char* label;
    Table* table;
    int64_t row;
    int64_t column;
    const char* end;
  };
  // Row and column are checked separately, not just the final position. In personMarriages, with
  // columns 0 to 8, slot 9 of row 1 would be element 1 * 9 + 9 = 18, which exists but is column 0
  // of row 2.
  const Case cases[] = {
      {"row 0 is valid", &tables.personMarriages, 0, 0, "completed"},
      {"last person, last slot", &tables.personMarriages, 4000, 8, "completed"},
      {"person 4001", &tables.personMarriages, 4001, 1, "Subscript out of range"},
      {"person -1", &tables.personParents, -1, 1, "Subscript out of range"},
      {"slot 9", &tables.personMarriages, 1, 9, "Subscript out of range"},
      {"slot -1", &tables.marriageSpouses, 1, -1, "Subscript out of range"},
      {"marriage 1500", &tables.familyChildren, 1500, 24, "completed"},
      {"marriage 1501", &tables.marriageSpouses, 1501, 1, "Subscript out of range"},
      {"child slot 25", &tables.familyChildren, 1, 25, "Subscript out of range"},
      {"spouse slot 3", &tables.marriageSpouses, 1, 3, "Subscript out of range"},
      {"one dimension, column 1", &tables.parentFamily, 1, 1, "Subscript out of range"},
      {"pairs before the index is read: row 0", &tables.pcPairs, 0, 2, "completed"},
      {"pairs before the index is read: row 1", &tables.pcPairs, 1, 1, "Subscript out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(endOf([&] { c.table->at(c.row, c.column) = 7; }), c.end);
  }
  EXPECT_EQ(tables.personMarriages.at(4000, 8), 7);
  // The neighbour of the last slot is still 0, so the write went to one element only.
  EXPECT_EQ(tables.personMarriages.at(4000, 7), 0);
  EXPECT_EQ(tables.personMarriages.at(0, 0), 7);
}

TEST(Table, SlotsOfARowAreItsColumnsFromOne) {
  Table table(3, 4);
  table.at(2, 0) = 9;  // column 0 is no slot
  table.at(2, 1) = 1;
  table.at(2, 4) = 4;
  table.at(3, 1) = 5;  // the next row's first slot
  // Row 2 starts at element 2 * 5 = 10, so its slots are elements 11 to 14, without column 0
  // before them or row 3 after them. The span refers to the table itself: slots[1] below is column
  // 2.
  std::span<int16_t> slots = table.slotsOf(2);
  EXPECT_EQ(std::vector<int16_t>(slots.begin(), slots.end()), (std::vector<int16_t>{1, 0, 0, 4}));
  slots[1] = 2;
  EXPECT_EQ(table.at(2, 2), 2);
  const Table& same = table;
  EXPECT_EQ(same.slotsOf(3).size(), 4u);
  EXPECT_EQ(same.slotsOf(3).front(), 5);
  EXPECT_EQ(same.slotsOf(0).size(), 4u);
  // The row is checked even though no slot is read, in both the const and the other overload.
  for (int64_t row : {int64_t{-1}, int64_t{4}}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(endOf([&] { table.slotsOf(row); }), "Subscript out of range");
    EXPECT_EQ(endOf([&] { same.slotsOf(row); }), "Subscript out of range");
  }
}

TEST(Table, ANewTableIsAllZeroAlsoWhereAnOldOneWas) {
  // Tables of the sizes a run makes, each filled and let go before the next
  // of its size is made, so that the memory may come back.
  for (int64_t rows : {int64_t{0}, int64_t{1500}, int64_t{4000}, int64_t{32767}}) {
    for (int64_t columns : {int64_t{0}, int64_t{2}, int64_t{24}}) {
      SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(columns));
      // The second round is the one that could find the -1 values of the first, if the memory came
      // back without being zeroed.
      for (int round = 0; round < 2; ++round) {
        Table table(rows, columns);
        int64_t nonZero = 0;
        for (int64_t r = 0; r <= rows; ++r) {
          for (int64_t c = 0; c <= columns; ++c) {
            // Counts instead of checking each element with its own EXPECT, as the largest table
            // here has 32768 * 25 = 819200 elements.
            nonZero += table.at(r, c) != 0;
            table.at(r, c) = -1;
          }
        }
        EXPECT_EQ(nonZero, 0) << "round " << round;
      }
    }
  }
}

TEST(Table, ElementsAreTheRowsOneAfterTheOther) {
  Table table(2, 3);
  for (int64_t r = 0; r <= 2; ++r) {
    for (int64_t c = 0; c <= 3; ++c) table.at(r, c) = static_cast<int16_t>(10 * r + c);
  }
  const Table& same = table;
  std::span<const int16_t> elements = same.elements();
  EXPECT_EQ(std::vector<int16_t>(elements.begin(), elements.end()),
            (std::vector<int16_t>{0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23}));
  // A bound of 0 still leaves index 0, hence one element.
  EXPECT_EQ(Table(0).elements().size(), 1u);
  // Element 6 is 1 * (3 + 1) + 2.
  table.elements()[6] = 99;  // row 1, column 2
  EXPECT_EQ(table.at(1, 2), 99);
}

TEST(Table, MovesKeepTheElements) {
  Table table(3, 2);
  table.at(3, 2) = 5;
  Table moved(std::move(table));
  EXPECT_EQ(moved.at(3, 2), 5);
  // Starts with other bounds, so the checks below show that the bounds move together with the
  // elements: row 3 can be reached and row 4 still ends the run.
  Table assigned(0, 2);
  assigned = std::move(moved);
  EXPECT_EQ(assigned.rows(), 3);
  EXPECT_EQ(assigned.at(3, 2), 5);
  EXPECT_EQ(endOf([&] { assigned.at(4, 0); }), "Subscript out of range");
}

}  // namespace
}  // namespace gedconv
