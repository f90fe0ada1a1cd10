/*
 * Runs the parser on whole argument lists and compares the resulting record, or the exact text of
 * the error. Accepted lines are checked field by field, first with the options set and then with
 * none; refused ones go through a table of arguments and messages.
 */
#include "gedconv/rescue_command_line.h"

#include <gtest/gtest.h>

namespace gedconv {
namespace {

TEST(RescueCommandLine, ReadsEveryOptionInBothForms) {
  // "--odd-name" is a path because it follows "--". Paths may stand between options and keep their
  // order.
  RescueCommandLine line =
      parseRescueCommandLine({"old", "--out", "new", "--from=850", "more/X.CRD", "--as", "cognata",
                              "--jobs=3", "--report", "r.json", "--", "--odd-name"});
  EXPECT_EQ(line.paths, (std::vector<std::string>{"old", "more/X.CRD", "--odd-name"}));
  EXPECT_EQ(line.out, "new");
  EXPECT_EQ(line.codePage, "850");
  EXPECT_EQ(line.as, SourceFormat::kCognata);
  EXPECT_EQ(line.jobs, 3);
  EXPECT_EQ(line.report, "r.json");
}

TEST(RescueCommandLine, HasDefaults) {
  RescueCommandLine line = parseRescueCommandLine({"X.CRD"});
  EXPECT_EQ(line.out, "rescued");
  EXPECT_EQ(line.codePage, "");
  EXPECT_EQ(line.as, std::nullopt);
  EXPECT_EQ(line.jobs, 0);
  EXPECT_EQ(line.report, "");
}

TEST(RescueCommandLine, RefusesWhatCannotRun) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // 0 and 257 lie just outside the range. "unknown" is refused although SourceFormat has a
  // kUnknown, as the parser takes three words only.
  const Case cases[] = {
      {{}, "no file or folder to rescue"},
      {{"--out", "o"}, "no file or folder to rescue"},
      {{"x", "--fast"}, "unknown option '--fast'"},
      {{"x", "--out"}, "option '--out' needs a value"},
      {{"x", "--report="}, "option '--report' needs a value"},
      {{"x", "--as", "gedcom"}, "--as takes stirpex, cognata or arbolix, not 'gedcom'"},
      {{"x", "--as", "unknown"}, "--as takes stirpex, cognata or arbolix, not 'unknown'"},
      {{"x", "--jobs", "0"}, "--jobs takes a number from 1 to 256, not '0'"},
      {{"x", "--jobs", "257"}, "--jobs takes a number from 1 to 256, not '257'"},
      {{"x", "--jobs", "2x"}, "--jobs takes a number from 1 to 256, not '2x'"},
      {{"x", "--from", "999"}, "unknown code page '999'"},
  };
  for (const Case& c : cases) {
    // Names the case in a failure, since the loop goes on to the next case after one.
    SCOPED_TRACE(c.message);
    try {
      parseRescueCommandLine(c.args);
      ADD_FAILURE() << "accepted";
    } catch (const RescueUsageError& error) {
      // One side is a std::string, so the texts are compared, not pointers.
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace gedconv
