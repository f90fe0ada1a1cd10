#include "cardconv/marriage_tables.h"

#include <gtest/gtest.h>

#include "platform/run_end.h"
#include "platform/testing/failure_of.h"

namespace gedconv {
namespace {

using testing::failureOf;

TEST(MarriageTablesTest, StartEmptyAtTheirFullSize) {
  MarriageTables tables(3000);
  EXPECT_EQ(tables.nextMarriage(), 1);
  for (int m : {0, 1, 2999, 3000}) {
    SCOPED_TRACE(m);
    EXPECT_EQ(tables.marriageHusband(m), 0);
    EXPECT_EQ(tables.marriageWife(m), 0);
    EXPECT_EQ(tables.marriageChildren(m, 20), 0);
    EXPECT_EQ(tables.marriageDate(m), std::string(11, ' '));
    EXPECT_EQ(tables.marriagePlace(m), std::string(25, ' '));
  }
}

TEST(MarriageTablesTest, EveryAccessOutsideTheTablesEndsTheRun) {
  MarriageTables tables(2000);
  struct Case {
    const char* label;
    std::function<void()> access;
  };
  const Case cases[] = {
      {"husband -1", [&] { tables.marriageHusband(-1); }},
      {"wife 2001", [&] { tables.marriageWife(2001); }},
      {"date 2001", [&] { tables.marriageDate(2001); }},
      {"place -1", [&] { tables.marriagePlace(-1); }},
      {"child slot 21", [&] { tables.marriageChildren(1, 21); }},
      {"child slot -1", [&] { tables.marriageChildren(1, -1); }},
      {"child of row 2001", [&] { tables.addChild(2001, 5); }},
      {"details of row 2001", [&] { tables.setSlotDetails(2001, "", ""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(failureOf(c.access), "Subscript out of range");
  }
  EXPECT_EQ(failureOf([&] { tables.marriageChildren(2000, 0); }), "no failure");
}

TEST(MarriageTablesTest, KeepOneRowForTheEndMark) {
  MarriageTables tables(4);
  EXPECT_EQ(tables.addMarriage(1, 2), 1);
  EXPECT_EQ(tables.addMarriage(3, 0), 2);
  EXPECT_FALSE(tables.isFull());
  EXPECT_EQ(tables.addMarriage(0, 4), 3);
  EXPECT_TRUE(tables.isFull());
  EXPECT_EQ(failureOf([&] { tables.addMarriage(5, 6); }), "Subscript out of range");
  EXPECT_EQ(tables.nextMarriage(), 4);
  EXPECT_EQ(tables.marriageHusband(4), 0);
  EXPECT_EQ(tables.marriageWife(4), 0);

  EXPECT_EQ(tables.findMarriage(3, 0, 4), 2);
  EXPECT_EQ(tables.findMarriage(0, 3, 4), 0);
  EXPECT_EQ(tables.findMarriage(0, 0, 4), 4);  // the end mark
  EXPECT_EQ(tables.findMarriage(0, 4, 2), 0);  // beyond `last`
}

// The searches must find exactly what a scan of the rows in number order
// finds: the first matching row, the end mark and the rows after it
// included.
TEST(MarriageTablesTest, SearchesAgreeWithAScanOfTheRows) {
  MarriageTables tables(60);
  const int16_t people[] = {0, 1, 2, 3, -4, 7935};
  unsigned seed = 12345;
  auto pick = [&] {
    seed = seed * 1103515245u + 12345u;
    return people[(seed >> 16) % 6];
  };
  while (tables.nextMarriage() < 40) tables.addMarriage(pick(), pick());
  for (int16_t h : people) {
    for (int16_t w : people) {
      for (int last : {0, 1, 17, tables.nextMarriage() - 1, tables.nextMarriage(), 60}) {
        int scanned = 0;
        for (int m = 1; m <= last && scanned == 0; ++m)
          if (tables.marriageHusband(m) == h && tables.marriageWife(m) == w) scanned = m;
        SCOPED_TRACE(::testing::Message() << h << "," << w << " up to " << last);
        EXPECT_EQ(tables.findMarriage(h, w, last), scanned);
      }
    }
    for (bool asHusband : {true, false}) {
      for (int first : {1, 5, 39, 40, 41}) {
        for (int last : {39, 40, 60}) {
          int scanned = 0;
          for (int m = first; m <= last && scanned == 0; ++m) {
            int16_t partner = asHusband ? tables.marriageHusband(m) : tables.marriageWife(m);
            if (partner == h) scanned = m;
          }
          SCOPED_TRACE(::testing::Message() << h << (asHusband ? " husband " : " wife ") << first
                                          << ".." << last);
          EXPECT_EQ(tables.findMarriageOf(asHusband, h, first, last), scanned);
        }
      }
    }
  }
}

TEST(MarriageTablesTest, EnterEachChildOnceAndAtMostTwenty) {
  MarriageTables tables(10);
  int m = tables.addMarriage(1, 2);
  for (int16_t child = 101; child <= 120; ++child) EXPECT_TRUE(tables.addChild(m, child));
  EXPECT_TRUE(tables.addChild(m, 105));  // already there
  EXPECT_FALSE(tables.addChild(m, 121));
  for (int j = 1; j <= 20; ++j) EXPECT_EQ(tables.marriageChildren(m, j), 100 + j);
  EXPECT_TRUE(tables.hasChild(m, 120));
  EXPECT_FALSE(tables.hasChild(m, 121));
}

TEST(MarriageTablesTest, SlotDetailsAreCutOrFilledToTheirWidths) {
  MarriageTables tables(10);
  int m = tables.addMarriage(1, 2);
  EXPECT_FALSE(tables.hasSlotDetails(m));
  tables.setSlotDetails(m, "05 JAN 1900    ", "SALEM");
  EXPECT_TRUE(tables.hasSlotDetails(m));
  EXPECT_EQ(tables.marriageDate(m), "05 JAN 1900");
  EXPECT_EQ(tables.marriagePlace(m), "SALEM                    ");
}

}  // namespace
}  // namespace gedconv
