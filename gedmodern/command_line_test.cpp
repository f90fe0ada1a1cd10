/*
 * Drives parseCommandLine and defaultOutputName with tables of argument lists, without starting
 * the program. Accepted lines are compared field by field, and help and version by their action
 * alone. Refused lines must throw RunEnd, after which the message is fetched with takeEndMessage,
 * since the exception is caught here and not by runGedmodern. The expected texts spell out the
 * list of known code pages, so a change to CodePage::knownNumbers() has to be repeated here.
 */
#include "gedmodern/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/run_end.h"
#include "gedmodern/early_end.h"
#include "gedmodern/run_gedmodern.h"

namespace gedconv {
namespace {

// Options may stand before, between or after the names, and the cases without a second name also
// fix the default output.
TEST(CommandLineTest, ReadsNamesAndCodePage) {
  struct Case {
    const char* label;
    std::vector<std::string> args;
    int codePage;
    const char* input;
    const char* output;
    // Defaulted so that only the cases that ask for quiet need to name it.
    bool quiet = false;
  };
  const Case cases[] = {
      {"input alone", {"SMITH.GED"}, 437, "SMITH.GED", "SMITH-utf8.ged"},
      {"quiet", {"--quiet", "SMITH.GED"}, 437, "SMITH.GED", "SMITH-utf8.ged", true},
      {"short quiet after the names", {"A.GED", "B.GED", "-q"}, 437, "A.GED", "B.GED", true},
      {"input and output", {"SMITH.GED", "new.ged"}, 437, "SMITH.GED", "new.ged"},
      {"code page as a separate word", {"--from", "850", "A.GED"}, 850, "A.GED", "A-utf8.ged"},
      {"code page after an equals sign", {"--from=cp852", "A.GED"}, 852, "A.GED", "A-utf8.ged"},
      {"short option", {"-f", "IBM866", "A.GED", "B.GED"}, 866, "A.GED", "B.GED"},
      {"option after the names", {"A.GED", "B.GED", "--from", "865"}, 865, "A.GED", "B.GED"},
      {"the last code page counts",
       {"-f", "850", "-f", "860", "A.GED"},
       860,
       "A.GED",
       "A-utf8.ged"},
      {"a name that starts with a dash after --",
       {"--", "-odd.ged"},
       437,
       "-odd.ged",
       "-odd-utf8.ged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CommandLine line = parseCommandLine(c.args);
    // Shows that none of these words was taken for help or version, which would have returned
    // before the names were read.
    EXPECT_EQ(line.action, CommandLine::Action::kConvert);
    EXPECT_EQ(line.codePage.number(), c.codePage);
    EXPECT_EQ(line.input, c.input);
    EXPECT_EQ(line.output, c.output);
    EXPECT_EQ(line.quiet, c.quiet);
  }
}

// The bad option stands before -h on purpose: a parser that went through the words once would stop
// at "--bogus" and never reach the help.
TEST(CommandLineTest, HelpAndVersionWinOverEverythingElse) {
  struct Case {
    const char* label;
    std::vector<std::string> args;
    CommandLine::Action action;
  };
  const Case cases[] = {
      {"help", {"--help"}, CommandLine::Action::kHelp},
      {"short help after a bad option", {"--bogus", "-h"}, CommandLine::Action::kHelp},
      {"version with names", {"A.GED", "--version"}, CommandLine::Action::kVersion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Only the action is compared, because the parser returns before it fills in the names.
    EXPECT_EQ(parseCommandLine(c.args).action, c.action);
  }
  // After "--" they are file names.
  EXPECT_EQ(parseCommandLine({"--", "--help"}).input, "--help");
}

// Each line breaks one rule, and the message must name the word at fault. The case with the single
// empty name passes the check for a missing input and is caught by the later check of each name.
TEST(CommandLineTest, RefusesWhatCannotBeRun) {
  struct Case {
    const char* label;
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {"nothing", {}, "no input file given"},
      {"code page only", {"--from", "850"}, "no input file given"},
      {"three names", {"A.GED", "B.GED", "C.GED"}, "too many file names: 'C.GED'"},
      {"unknown option", {"--to", "x", "A.GED"}, "unknown option '--to'"},
      {"code page missing", {"A.GED", "--from"}, "option '--from' needs a code page"},
      {"unknown code page",
       {"-f", "1252", "A.GED"},
       "unknown code page '1252' (known: 437, 737, 775, 850, 852, 855, 857, 860, 861, 862, 863, "
       "864, 865, 866, 869)"},
      {"empty code page",
       {"--from=", "A.GED"},
       "unknown code page '' (known: 437, 737, 775, 850, 852, 855, 857, 860, 861, 862, 863, "
       "864, 865, 866, 869)"},
      {"empty name", {""}, "an empty file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      parseCommandLine(c.args);
      // Reached only when the parser returns normally. Without it a line wrongly accepted would
      // pass unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const RunEnd& end) {
      EXPECT_EQ(end.exitCode(), kExitBadUsage);
      // Taking the message also empties the place where it waits, so the text of one case cannot
      // be mistaken for that of the next. The comparison covers both lines, the reason and the
      // pointer to --help.
      EXPECT_EQ(takeEndMessage().text,
                std::string(c.message) + "\nTry 'gedmodern --help' for more information.");
    }
  }
}

// The dots are what matters here: only the last one in the file name starts an extension, so
// "family.tree.ged" keeps "family.tree", while the dot in the folder "v1.0" and the one that
// begins ".ged" cut nothing off.
TEST(CommandLineTest, TheDefaultOutputLiesBesideTheInput) {
  struct Case {
    const char* input;
    const char* output;
  };
  const Case cases[] = {
      {"SMITH.GED", "SMITH-utf8.ged"},
      {"old/data/SMITH.GED", "old/data/SMITH-utf8.ged"},
      {"/home/ann/family.tree.ged", "/home/ann/family.tree-utf8.ged"},
      {"NOEXT", "NOEXT-utf8.ged"},
      {"v1.0/NOEXT", "v1.0/NOEXT-utf8.ged"},
      {".ged", ".ged-utf8.ged"},
      {"SMITH-utf8.ged", "SMITH-utf8-utf8.ged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(defaultOutputName(c.input), c.output);
  }
}

}  // namespace
}  // namespace gedconv
