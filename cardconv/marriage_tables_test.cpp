/*
 * Checks MarriageTables in three ways: fixed values at the edges of the tables, searches compared
 * with a row-by-row scan, and long random runs compared with a plain-array model. Rows are added
 * in number order from 1, and the row after the last one added still holds zeros and serves as the
 * end mark, which the searches can find too. Accesses expected to end the run go through endOf(),
 * whose text tells how the call ended, so one test can try several of them. The pseudo-random
 * tests start from fixed seeds, so a failure comes back the same on the next run.
 */
#include "cardconv/marriage_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/run_end.h"
#include "platform/testing/end_of.h"

namespace gedconv {
namespace {

using test::endOf;

TEST(MarriageTablesTest, StartEmptyAtTheirFullSize) {
  MarriageTables tables(3000);
  EXPECT_EQ(tables.nextMarriage(), 1);
  // Row 0 and the row numbered by the limit are both readable, so a limit of 3000 means 3001 rows.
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
  // Each case lies one step outside a valid range: rows run 0..2000 here and child slots 0..20.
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
    EXPECT_EQ(endOf(c.access), "Subscript out of range");
  }
  // The highest row with the lowest slot is still inside, so the check must not refuse the limit
  // itself.
  EXPECT_EQ(endOf([&] { tables.marriageChildren(2000, 0); }), "completed");
}

// With a limit of 4 only rows 1..3 can be filled. The fourth add must fail and change nothing:
// nextMarriage() stays 4 and row 4 stays zero, or a search for the pair 0,0 would lose its end
// mark.
TEST(MarriageTablesTest, KeepOneRowForTheEndMark) {
  MarriageTables tables(4);
  EXPECT_EQ(tables.addMarriage(1, 2), 1);
  EXPECT_EQ(tables.addMarriage(3, 0), 2);
  EXPECT_FALSE(tables.isFull());
  EXPECT_EQ(tables.addMarriage(0, 4), 3);
  EXPECT_TRUE(tables.isFull());
  EXPECT_EQ(endOf([&] { tables.addMarriage(5, 6); }), "Subscript out of range");
  EXPECT_EQ(tables.nextMarriage(), 4);
  EXPECT_EQ(tables.marriageHusband(4), 0);
  EXPECT_EQ(tables.marriageWife(4), 0);

  EXPECT_EQ(tables.findMarriage(3, 0, 4), 2);
  // Husband and wife are not interchangeable: row 2 holds 3,0, so 0,3 is not found.
  EXPECT_EQ(tables.findMarriage(0, 3, 4), 0);
  EXPECT_EQ(tables.findMarriage(0, 0, 4), 4);  // the end mark
  EXPECT_EQ(tables.findMarriage(0, 4, 2), 0);  // beyond `last`
}

// The searches must find exactly what a scan of the rows in number order
// finds: the first matching row, the end mark and the rows after it
// included.
TEST(MarriageTablesTest, SearchesAgreeWithAScanOfTheRows) {
  // Rows 1..39 get filled, row 40 is the end mark and 41..60 stay empty. Six numbers make 36
  // pairs, so 39 rows must repeat at least one, and the first of the equal rows has to win.
  MarriageTables tables(60);
  const int16_t people[] = {0, 1, 2, 3, -4, 7935};
  unsigned seed = 12345;
  auto pick = [&] {
    // The upper bits are used because the low bits of such a generator repeat after a short cycle.
    // The two picks for a row may be evaluated in either order; the expected results are read back
    // from the tables, so they don't depend on it.
    seed = seed * 1103515245u + 12345u;
    return people[(seed >> 16) % 6];
  };
  while (tables.nextMarriage() < 40) tables.addMarriage(pick(), pick());
  for (int16_t h : people) {
    for (int16_t w : people) {
      // A `last` of 0 leaves no row to search and must give 0; 60 takes in the empty rows after
      // the end mark.
      for (int last : {0, 1, 17, tables.nextMarriage() - 1, tables.nextMarriage(), 60}) {
        int scanned = 0;
        for (int m = 1; m <= last && scanned == 0; ++m)
          if (tables.marriageHusband(m) == h && tables.marriageWife(m) == w) scanned = m;
        SCOPED_TRACE(::testing::Message() << h << "," << w << " up to " << last);
        EXPECT_EQ(tables.findMarriage(h, w, last), scanned);
      }
    }
    for (bool asHusband : {true, false}) {
      // Every start, so that a walk going on from each row is checked too.
      for (int first = 0; first <= 41; ++first) {
        for (int last : {39, 40, 60}) {
          int scanned = 0;
          // Row 0 holds 0 for both partners, but a match there leaves `scanned` at 0 and the scan
          // goes on. A search for person 0 from row 0 is therefore expected to give the first
          // match from row 1 on. Where `first` is beyond `last`, the answer is 0.
          for (int m = first; m <= last && scanned == 0; ++m) {
            int16_t partner = asHusband ? tables.marriageHusband(m) : tables.marriageWife(m);
            if (partner == h) scanned = m;
          }
          SCOPED_TRACE(::testing::Message()
                       << h << (asHusband ? " husband " : " wife ") << first << ".." << last);
          EXPECT_EQ(tables.findMarriageOf(asHusband, h, first, last), scanned);
        }
      }
    }
  }
}

// The partners' chains grow with the persons recorded: thousands of pairs
// and persons, negative numbers and repeated pairs among them, must still
// be found as a scan finds them.
TEST(MarriageTablesTest, SearchesAgreeAsThePartnersGrow) {
  constexpr int kLimit = 5000;
  MarriageTables tables(kLimit);
  std::map<std::pair<int16_t, int16_t>, int> firstOfPair;
  std::map<int16_t, std::vector<int>> rowsAsHusband;
  for (int i = 1; tables.nextMarriage() < 4500; ++i) {
    // No two values of i share a husband, as the magnitudes differ, so a pair recurs only through
    // the deliberate second add. For i = 15 the pair is -15,29985, entered in rows 17 and 18. The
    // loop ends after i = 3750 with 4500 rows, below the limit.
    const int16_t husband = static_cast<int16_t>(i % 3 == 0 ? -i : i);
    const int16_t wife = static_cast<int16_t>(i % 7 == 0 ? i / 7 : 30000 - i);
    const int m = tables.addMarriage(husband, wife);
    firstOfPair.try_emplace({husband, wife}, m);
    rowsAsHusband[husband].push_back(m);
    if (i % 5 == 0) {
      const int again = tables.addMarriage(husband, wife);  // the same pair once more
      rowsAsHusband[husband].push_back(again);
    }
  }
  const int last = tables.nextMarriage() - 1;
  for (const auto& [pair, m] : firstOfPair) {
    ASSERT_EQ(tables.findMarriage(pair.first, pair.second, last), m)
        << pair.first << "," << pair.second;
    // Stopping one row earlier must find nothing, which proves that m is the first row of the
    // pair.
    ASSERT_EQ(tables.findMarriage(pair.first, pair.second, m - 1), 0);
  }
  // Husband 1 stands in row 1 and wife 1 in row 8, so both are known but never as a pair.
  EXPECT_EQ(tables.findMarriage(1, 1, last), 0);
  for (const auto& [husband, rows] : rowsAsHusband) {
    int m = 0;
    for (int row : rows) {
      // Each search goes on one row after the last hit. For the husband of row 4500 the closing
      // search starts at 4501, beyond `last`, and must still give 0.
      m = tables.findMarriageOf(true, husband, m + 1, last);
      ASSERT_EQ(m, row) << husband;
    }
    EXPECT_EQ(tables.findMarriageOf(true, husband, m + 1, last), 0) << husband;
  }
  // Wife 29999 comes from i = 1 alone, so only a search that includes row 1 finds her.
  EXPECT_EQ(tables.findMarriageOf(false, 29999, 2, last), 0);
  EXPECT_EQ(tables.findMarriageOf(false, 29999, 1, last), 1);
}

TEST(MarriageTablesTest, EnterEachChildOnceAndAtMostTwenty) {
  MarriageTables tables(10);
  int m = tables.addMarriage(1, 2);
  for (int16_t child = 101; child <= 120; ++child) EXPECT_TRUE(tables.addChild(m, child));
  // A child already entered counts as success even when all 20 slots are taken, and uses no
  // further slot.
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
  // The date has 15 bytes and loses its four trailing blanks to fit 11; the place has 5 and is
  // filled to 25.
  tables.setSlotDetails(m, "05 JAN 1900    ", "SALEM");
  EXPECT_TRUE(tables.hasSlotDetails(m));
  EXPECT_EQ(tables.marriageDate(m), "05 JAN 1900");
  EXPECT_EQ(tables.marriagePlace(m), "SALEM                    ");
}

// The tables as plain arrays of every row, each created at the full size
// and searched front to back: what the tables must keep behaving like.
class FullSizeTables {
 public:
  explicit FullSizeTables(int limit)
      : limit_(limit),
        husband_(limit + 1, 0),
        wife_(limit + 1, 0),
        children_((limit + 1) * 21, 0),
        date_(limit + 1, std::string(11, ' ')),
        place_(limit + 1, std::string(25, ' ')),
        dated_(limit + 1, false) {}

  int next = 1;

  void addMarriage(int16_t husband, int16_t wife) {
    // Checked before anything is written, so a refused add leaves the rows and `next` as they
    // were.
    if (next >= limit_) fail(Failure::kSubscriptOutOfRange);
    husband_[row(next)] = husband;
    wife_[row(next)] = wife;
    ++next;
  }
  int findMarriage(int16_t husband, int16_t wife, int last) const {
    // Called for its range check alone: a `last` of -1 must end the run, not return 0 from a loop
    // that never starts.
    row(last);
    for (int m = 1; m <= last; ++m)
      if (husband_[m] == husband && wife_[m] == wife) return m;
    return 0;
  }
  void setSlotDetails(int m, std::string_view date, std::string_view place) {
    // Adding a full width of blanks before the cut handles short, exact and long texts alike.
    date_[row(m)] = (std::string(date) + std::string(11, ' ')).substr(0, 11);
    place_[row(m)] = (std::string(place) + std::string(25, ' ')).substr(0, 25);
    dated_[row(m)] = true;
  }
  bool addChild(int m, int16_t child) {
    // Slots fill from 1 without gaps, so the first 0 shows that the child is not further on and is
    // also where it goes.
    for (int j = 1; j <= 20; ++j) {
      int16_t& slot = children_[row(m) * 21 + j];
      if (slot == child) return true;
      if (slot == 0) {
        slot = child;
        return true;
      }
    }
    return false;
  }
  // Everything the tables tell of row m, in one text.
  std::string describe(int m) const {
    // Must keep the same layout as the free describe() below, since the two texts are compared as
    // a whole.
    std::string text = std::to_string(husband_[row(m)]) + " " + std::to_string(wife_[m]) + " [" +
                       date_[m] + "][" + place_[m] + "] " + (dated_[m] ? "dated" : "undated");
    for (int j = 0; j <= 20; ++j) text += " " + std::to_string(children_[m * 21 + j]);
    return text;
  }

 private:
  size_t row(int m) const {
    if (m < 0 || m > limit_) fail(Failure::kSubscriptOutOfRange);
    return static_cast<size_t>(m);
  }
  int limit_;
  std::vector<int16_t> husband_;
  std::vector<int16_t> wife_;
  // All rows in one array, 21 slots each: slot 3 of row 2 is element 45. Slot 0 is never filled by
  // addChild().
  std::vector<int16_t> children_;
  std::vector<std::string> date_;
  std::vector<std::string> place_;
  std::vector<bool> dated_;
};

std::string describe(const MarriageTables& tables, int m) {
  std::string text =
      std::to_string(tables.marriageHusband(m)) + " " + std::to_string(tables.marriageWife(m)) +
      " [" + std::string(tables.marriageDate(m)) + "][" + std::string(tables.marriagePlace(m)) +
      "] " + (tables.hasSlotDetails(m) ? "dated" : "undated");
  for (int j = 0; j <= 20; ++j) text += " " + std::to_string(tables.marriageChildren(m, j));
  return text;
}

// Random steps on both, rows past the end mark and outside the tables
// included; after each step every row and the step's outcome must agree.
TEST(MarriageTablesTest, BehaveLikeTablesOfTheirFullSize) {
  constexpr int kLimit = 30;
  MarriageTables tables(kLimit);
  FullSizeTables full(kLimit);
  unsigned seed = 2024;
  auto next = [&](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % range);
  };
  const int16_t people[] = {0, 1, 2, 3, -4, 7935};
  const std::string texts[] = {"", "05 JAN 1900", "SALEM", "A PLACE LONGER THAN ITS FIELD IS"};
  for (int step = 0; step < 3000; ++step) {
    const int m = next(kLimit + 3) - 1;  // -1 .. limit + 1
    const int16_t a = people[next(6)];
    const int16_t b = people[next(6)];
    std::string got;
    std::string expected;
    switch (next(4)) {
      case 0:
        got = endOf([&] { tables.addMarriage(a, b); });
        expected = endOf([&] { full.addMarriage(a, b); });
        break;
      case 1:
        // The two indices run through all 16 combinations of texts in 16 steps; step 6 gives the
        // date "SALEM" and the place "05 JAN 1900".
        got = endOf([&] { tables.setSlotDetails(m, texts[step % 4], texts[(step / 4) % 4]); });
        expected = endOf([&] { full.setSlotDetails(m, texts[step % 4], texts[(step / 4) % 4]); });
        break;
      case 2: {
        // 23 children in all, most of them for rows 1..3, so that the
        // slots of those rows fill up.
        const int16_t child = static_cast<int16_t>(100 + next(23));
        const int parents = next(4) == 0 ? m : 1 + next(3);
        // Both start alike, so they still agree when the call ends the run before giving a result.
        bool gotAdded = false;
        bool expectedAdded = false;
        got = endOf([&] { gotAdded = tables.addChild(parents, child); });
        expected = endOf([&] { expectedAdded = full.addChild(parents, child); });
        EXPECT_EQ(gotAdded, expectedAdded) << "step " << step;
        break;
      }
      default: {
        // -1 is no result of the model's search, so it marks a call that ended without an answer.
        int gotFound = -1;
        int expectedFound = -1;
        got = endOf([&] { gotFound = tables.findMarriage(a, b, m); });
        expected = endOf([&] { expectedFound = full.findMarriage(a, b, m); });
        EXPECT_EQ(gotFound, expectedFound) << "step " << step;
      }
    }
    ASSERT_EQ(got, expected) << "step " << step;
    ASSERT_EQ(tables.nextMarriage(), full.next) << "step " << step;
    // Every row is compared, not just the one touched, so that a write landing in a wrong row
    // shows at the step that made it.
    for (int row = 0; row <= kLimit; ++row) {
      ASSERT_EQ(describe(tables, row), full.describe(row)) << "step " << step << ", row " << row;
    }
  }
  EXPECT_TRUE(tables.isFull());
}

}  // namespace
}  // namespace gedconv
