/*
 * Compares the text of summaryText, character by character, with what a user should see. One
 * filled Summary serves the tests of the full and the quiet form, and problems are entered through
 * Problem::add, so its count and first line are tested along with the text.
 */
#include "gedmodern/summary.h"

#include <gtest/gtest.h>

namespace gedconv {
namespace {

// The values all differ, so two counters exchanged in summaryText would show up.
Summary counted() {
  Summary summary;
  summary.individuals = 5045;
  summary.families = 1620;
  summary.childLinks = 3010;
  summary.notesJoined = 812;
  summary.notesJoinedAtFullWidth = 54;
  summary.datesRewritten = 1153;
  summary.datesAsPhrases = 12;
  summary.placesRewritten = 1465;
  summary.textsGuarded = 3;
  summary.controlBytes = 398;
  summary.sexesUnknown = 61;
  return summary;
}

// Each line is 48 characters long before its line end, whatever the length of its label or number.
const char* const kCounts =
    "  individuals:                              5045\n"
    "  families:                                 1620\n"
    "  child links:                              3010\n"
    "  notes joined:                              812\n"
    "    of them after a piece of 78 bytes:        54\n"
    "  dates rewritten:                          1153\n"
    "  dates kept as phrases:                      12\n"
    "  places rewritten:                         1465\n"
    "  texts kept from reading as pointers:         3\n"
    "  control bytes replaced:                    398\n"
    "  sexes not given, written as U:              61\n";

TEST(SummaryTest, CountsThenNoProblems) {
  EXPECT_EQ(summaryText(counted(), false), kCounts);
  // Quiet and without problems, the text is empty, with no heading either.
  EXPECT_EQ(summaryText(counted(), true), "");
}

TEST(SummaryTest, ProblemsWithTheirCountAndFirstLine) {
  Summary summary = counted();
  summary.duplicateIds.add(25);
  // The second add raises the count to 2 but leaves the first line at 25.
  summary.duplicateIds.add(30);
  summary.missingRecords.add(12);
  summary.childTwice.add(90);
  summary.idZero.add(2);
  summary.idZero.add(7);
  summary.idZero.add(9);
  const std::string problems =
      "Problems that readers of the file will trip on:\n"
      "  records whose id an earlier record has: 2, the first in line 25\n"
      "  links to records that are not in the file: 1, the first in line 12\n"
      "  persons linked twice as a child of one family: 1, the first in line 90\n"
      "  records with the id 0: 3, the first in line 2\n";
  EXPECT_TRUE(summary.hasProblems());
  EXPECT_EQ(summaryText(summary, false), kCounts + problems);
  EXPECT_EQ(summaryText(summary, true), problems);
}

// Three kinds have a count of 0 here and must leave no line, though the heading is printed for the
// fourth.
TEST(SummaryTest, OnlyTheProblemsThatOccurAreListed) {
  Summary summary;
  summary.missingRecords.add(4);
  EXPECT_EQ(summaryText(summary, true),
            "Problems that readers of the file will trip on:\n"
            "  links to records that are not in the file: 1, the first in line 4\n");
}

}  // namespace
}  // namespace gedconv
