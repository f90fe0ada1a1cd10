// Runs the real gedmodern program on files in a temporary folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/gedcom_text.h"
#include "gedmodern/command_line.h"
#include "gedmodern/summary.h"
#include "platform/testing/process.h"
#include "platform/testing/program_command.h"
#include "platform/testing/scratch_folder.h"

namespace gedconv {
namespace {

using test::crlf;
using test::ProcessResult;
using test::ScratchFolder;

// Set by the build; the tests expect it both in the answer to --version and in the head of each
// converted file.
const std::string kVersion = GEDCONV_VERSION;

// The program runs in the scratch folder, so the bare file names in `args` mean files there.
ProcessResult gedmodern(const ScratchFolder& folder, std::vector<std::string> args) {
  return test::runProcess(test::programCommand("gedmodern", args), folder.path());
}

// Byte 0x81 is "ü" in code page 437 and in 850, so one input serves the tests of both. The letters
// after the escapes, 'r' and 'l', are no hexadecimal digits and so end them.
const std::string kSmith =
    crlf({"0 HEAD", "0 @I1@ INDI", "1 NAME J\x81rgen /M\x81ller/", "1 SEX M", "0 TRLR"});

// The whole file expected for kSmith: the head is replaced by gedmodern's own, and a submitter
// record that the head points to is added before the trailer. `name` is given in UTF-8. The same
// text also serves as input where a second run must be refused.
std::string modernSmith(const char* name) {
  return crlf({"0 HEAD", "1 SOUR GEDCONV", "2 VERS " + kVersion, "2 NAME GEDCONV gedmodern",
               "1 GEDC", "2 VERS 5.5.1", "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8", "1 SUBM @U1@",
               "0 @I1@ INDI", std::string("1 NAME ") + name, "1 SEX M", "0 @U1@ SUBM",
               "1 NAME Unknown", "0 TRLR"});
}

// What the summary says of kSmith: one person, nothing rewritten.
std::string summaryOfSmith() {
  Summary summary;
  summary.individuals = 1;
  return summaryText(summary, false);
}

// With neither option nor output name, the code page is 437 and "-utf8.ged" takes the place of the
// input's extension. The list of names also shows that no temporary file stays behind.
TEST(ProgramTest, WritesBesideTheInputWithoutAnOutputName) {
  ScratchFolder folder;
  folder.write("SMITH.GED", kSmith);
  ProcessResult run = gedmodern(folder, {"SMITH.GED"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "SMITH-utf8.ged written (code page 437 converted to UTF-8)\n" + summaryOfSmith());
  EXPECT_EQ(folder.read("SMITH-utf8.ged"), modernSmith("Jürgen /Müller/"));
  EXPECT_EQ(folder.read("SMITH.GED"), kSmith);
  EXPECT_EQ(folder.names(), (std::set<std::string>{"SMITH-utf8.ged", "SMITH.GED"}));
}

// The earlier output is 5000 bytes, far longer than the new file, so any of it left behind the new
// text would fail the comparison.
TEST(ProgramTest, ReplacesAnEarlierOutputWithTheChosenCodePage) {
  ScratchFolder folder;
  folder.write("SMITH.GED", kSmith);
  folder.write("out.ged", std::string(5000, 'x'));
  ProcessResult run = gedmodern(folder, {"--from", "850", "SMITH.GED", "out.ged"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "out.ged written (code page 850 converted to UTF-8)\n" + summaryOfSmith());
  EXPECT_EQ(folder.read("out.ged"), modernSmith("Jürgen /Müller/"));
  EXPECT_EQ(folder.names(), (std::set<std::string>{"SMITH.GED", "out.ged"}));
}

TEST(ProgramTest, QuietShowsOnlyTheProblems) {
  const std::string clean = kSmith;
  const std::string twice = crlf({"0 HEAD", "0 @I1@ INDI", "0 @I1@ INDI", "0 TRLR"});
  struct Case {
    const char* label;
    std::string input;
    std::string out;
  };
  const Case cases[] = {
      {"no problems", clean, ""},
      {"a duplicate id", twice,
       "Problems that readers of the file will trip on:\n"
       "  records whose id an earlier record has: 1, the first in line 3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    folder.write("SMITH.GED", c.input);
    ProcessResult run = gedmodern(folder, {"--quiet", "SMITH.GED"});
    // A file with problems is still written: the exit code says so.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.out);
    EXPECT_NE(folder.read("SMITH-utf8.ged").find("0 TRLR"), std::string::npos);
  }
}

// helpText() is the program's own text, so comparing with it shows only that it is printed whole;
// the first line is written out here to fix its wording. Neither option may create a file.
TEST(ProgramTest, HelpAndVersion) {
  ScratchFolder folder;
  ProcessResult help = gedmodern(folder, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out, helpText());
  EXPECT_EQ(help.out.substr(0, help.out.find('\n')),
            "Usage: gedmodern [--quiet] [--from CODEPAGE] IN.GED [OUT.GED]");
  ProcessResult version = gedmodern(folder, {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "gedmodern (GEDCONV) " + kVersion + "\n");
  EXPECT_TRUE(folder.names().empty());
}

// Code 2 means the command line itself is wrong, while code 1 is for files that cannot be read,
// converted or written. The last case names the input with a folder part and in lower case, and
// must still be recognised as the same file.
TEST(ProgramTest, BadUsageEndsWithCodeTwo) {
  struct Case {
    const char* label;
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {"no arguments", {}, "gedmodern: no input file given\n"},
      {"unknown option", {"-x", "SMITH.GED"}, "gedmodern: unknown option '-x'\n"},
      {"unknown code page",
       {"--from", "utf8", "SMITH.GED"},
       "gedmodern: unknown code page 'utf8' (known: 437, 737, 775, 850, 852, 855, 857, 860, 861, "
       "862, 863, 864, 865, 866, 869)\n"},
      {"output is the input",
       {"SMITH.GED", "SMITH.GED"},
       "gedmodern: the output 'SMITH.GED' is the input file 'SMITH.GED'; give another output "
       "name\n"},
      {"output is the input in another spelling",
       {"SMITH.GED", "./smith.ged"},
       "gedmodern: the output './smith.ged' is the input file 'SMITH.GED'; give another output "
       "name\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    folder.write("SMITH.GED", kSmith);
    ProcessResult run = gedmodern(folder, c.args);
    EXPECT_EQ(run.exitCode, 2);
    std::string expected = c.message;
    // The hint to --help follows the first three messages but not the two about the output name.
    // The choice hangs on the word "output", so a new case whose message contains that word is
    // expected without the hint.
    if (expected.find("output") == std::string::npos) {
      expected += "Try 'gedmodern --help' for more information.\n";
    }
    EXPECT_EQ(run.err, expected);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(folder.read("SMITH.GED"), kSmith);
    EXPECT_EQ(folder.names(), std::set<std::string>{"SMITH.GED"});
  }
}

TEST(ProgramTest, BadInputEndsWithCodeOneAndLeavesTheOutputAsItWas) {
  struct Case {
    const char* label;
    std::vector<std::string> args;
    std::string input;
    const char* message;
  };
  const Case cases[] = {
      {"not GEDCOM",
       {"IN.GED", "OUT.GED"},
       "Dear Ann,\r\n",
       "gedmodern: IN.GED:1: not a GEDCOM file: the first line is not \"0 HEAD\"\n"},
      {"a line that does not parse",
       {"IN.GED", "OUT.GED"},
       crlf({"0 HEAD", "0 @I1@ INDI", "1NAME x", "0 TRLR"}),
       "gedmodern: IN.GED:3: the line does not parse: the level number is not followed by one "
       "blank\n"},
      {"a byte without character",
       {"-f", "869", "IN.GED", "OUT.GED"},
       crlf({"0 HEAD", "0 @I1@ INDI", "1 NAME x", "1 NOTE \x80", "0 TRLR"}),
       "gedmodern: IN.GED:4: byte 0x80 (column 8) has no character in code page 869\n"},
      {"its own output",
       {"IN.GED", "OUT.GED"},
       modernSmith("Jürgen /Müller/"),
       "gedmodern: IN.GED:2: the file was converted by gedmodern already: it is GEDCOM 5.5.1 in "
       "UTF-8 and needs no second run\n"},
      {"no trailer",
       {"IN.GED", "OUT.GED"},
       crlf({"0 HEAD", "0 @I1@ INDI"}),
       "gedmodern: IN.GED:2: the file ends without the trailer \"0 TRLR\"\n"},
      {"a missing input",
       {"NONE.GED", "OUT.GED"},
       "",
       "gedmodern: cannot read 'NONE.GED': File not found\n"},
      {"a folder as input",
       {"SUB", "OUT.GED"},
       "",
       "gedmodern: cannot read 'SUB': Path/File access error\n"},
      {"a missing output folder",
       {"IN.GED", "nowhere/OUT.GED"},
       kSmith,
       "gedmodern: cannot write 'nowhere/OUT.GED': Path not found\n"},
      {"a folder as output",
       {"IN.GED", "SUB"},
       kSmith,
       "gedmodern: cannot write 'SUB': Path/File access error\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    folder.write("IN.GED", c.input);
    // Written before each run so that a failure at any point, even after part of the input was
    // converted, can be seen to leave the old output alone.
    folder.write("OUT.GED", "earlier output");
    // Two cases name this folder where a file belongs, once as input and once as output. It must
    // still be empty at the end, so a failed run may not leave a temporary file inside it either.
    std::filesystem::create_directory(folder.path() / "SUB");
    ProcessResult run = gedmodern(folder, c.args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(folder.read("IN.GED"), c.input);
    EXPECT_EQ(folder.read("OUT.GED"), "earlier output");
    // The exact set of names also rules out an unfinished output file left beside the others.
    EXPECT_EQ(folder.names(), (std::set<std::string>{"IN.GED", "OUT.GED", "SUB"}));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "SUB"));
  }
}

}  // namespace
}  // namespace gedconv
