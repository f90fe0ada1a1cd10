#include "arbged/table.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(tables.personMarriages.at(4000, 7), 0);
  EXPECT_EQ(tables.personMarriages.at(0, 0), 7);
}

}  // namespace
}  // namespace gedconv
