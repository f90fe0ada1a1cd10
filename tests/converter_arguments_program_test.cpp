// The real converters answer --help and --version and refuse any other
// argument before their dialogue starts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/converter_arguments.h"
#include "common/converters.h"
#include "platform/testing/process.h"
#include "platform/testing/program_command.h"
#include "platform/testing/scratch_folder.h"

namespace gedconv {
namespace {

using test::ProcessResult;
using test::ScratchFolder;

TEST(Converters, TheBuildsListFindsEachConverterByItsCommand) {
  std::set<std::string> commands;
  for (const ProgramDescription* converter : converters()) {
    // `second` is false when the command is already in the set, so two converters sharing a
    // command fail here; a search by command could return only one of them.
    EXPECT_TRUE(commands.emplace(converter->command).second) << converter->command;
    EXPECT_EQ(findConverter(converter->command), converter);
    EXPECT_NE(converter->run, nullptr);
    // The web page offers it by this name.
    EXPECT_FALSE(converter->name.empty()) << converter->command;
  }
  // The loop above would pass on an empty list; these three names make sure that it had converters
  // to check.
  for (const char* command : {"stxged", "cogged", "arbged"}) {
    EXPECT_EQ(commands.count(command), 1u) << command;
  }
  // The search returns null for an unknown or empty command, and it is case-sensitive: "stxged" is
  // found, "STXGED" is not.
  EXPECT_EQ(findConverter("gedmodern"), nullptr);
  EXPECT_EQ(findConverter(""), nullptr);
  EXPECT_EQ(findConverter("STXGED"), nullptr);
}

TEST(ConverterArgumentsProgramTest, HelpVersionAndRefusedArguments) {
  for (const ProgramDescription* converter : converters()) {
    const std::string name(converter->command);
    SCOPED_TRACE(name);
    std::string help = converterHelpText(*converter);
    ScratchFolder folder;
    // Answers on standard input that the dialogue would take: none of them
    // may be read.
    const std::string answers = "Y\nSMITH.CRD\nSMITH.GED\n";

    ProcessResult shown =
        test::runProcess(test::programCommand(name, {"--help"}), folder.path(), answers);
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_EQ(shown.out, help);
    EXPECT_EQ(shown.err, "");

    ProcessResult version =
        test::runProcess(test::programCommand(name, {"--version"}), folder.path(), answers);
    EXPECT_EQ(version.exitCode, 0);
    // The version macro has to expand to a string literal, since it is joined to the literals on
    // both sides of it.
    EXPECT_EQ(version.out, name + " (GEDCONV) " GEDCONV_VERSION "\n");
    EXPECT_EQ(version.err, "");

    // Even a card file name, which the dialogue would accept as an answer, is refused as an
    // argument: exit code 2, with the help text on standard error and nothing on standard output.
    ProcessResult refused =
        test::runProcess(test::programCommand(name, {"SMITH.CRD"}), folder.path(), answers);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, help);
    // The three runs share this folder, so one look at the end shows that none of them left a
    // file, such as the SMITH.GED named in the answers.
    EXPECT_TRUE(folder.names().empty());
  }
}

TEST(ConverterArgumentsProgramTest, WithoutArgumentsTheDialogueRuns) {
  for (const ProgramDescription* converter : converters()) {
    const std::string name(converter->command);
    SCOPED_TRACE(name);
    ScratchFolder folder;
    // Answering "N" declines to continue, so the run needs no input files and still ends with exit
    // code 0.
    ProcessResult run = test::runProcess(test::programCommand(name), folder.path(), "N\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Do you want to continue?"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

}  // namespace
}  // namespace gedconv
