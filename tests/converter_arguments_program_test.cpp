// The real converters answer --help and --version and refuse any other
// argument before their dialogue starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/converter_arguments.h"
#include "platform/testing/process.h"
#include "platform/testing/program_command.h"
#include "platform/testing/scratch_folder.h"

namespace gedconv {
namespace {

using test::ProcessResult;
using test::ScratchFolder;

struct Converter {
  Program program;
  const char* name;  // programCommand(name) starts it
};

const Converter kConverters[] = {
    {Program::kStxged, "stxged"},
    {Program::kCogged, "cogged"},
    {Program::kArbged, "arbged"},
};

TEST(ConverterArgumentsProgramTest, HelpVersionAndRefusedArguments) {
  for (const Converter& converter : kConverters) {
    SCOPED_TRACE(converter.name);
    std::string help = converterHelpText(converter.program);
    ScratchFolder folder;
    // Answers on standard input that the dialogue would take: none of them
    // may be read.
    const std::string answers = "Y\nSMITH.CRD\nSMITH.GED\n";

    ProcessResult shown =
        test::runProcess(test::programCommand(converter.name, {"--help"}), folder.path(), answers);
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_EQ(shown.out, help);
    EXPECT_EQ(shown.err, "");

    ProcessResult version = test::runProcess(test::programCommand(converter.name, {"--version"}),
                                             folder.path(), answers);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.find(" (GEDCONV) ") != std::string::npos) << version.out;
    EXPECT_EQ(version.err, "");

    ProcessResult refused = test::runProcess(test::programCommand(converter.name, {"SMITH.CRD"}),
                                             folder.path(), answers);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, help);
    EXPECT_TRUE(folder.names().empty());
  }
}

TEST(ConverterArgumentsProgramTest, WithoutArgumentsTheDialogueRuns) {
  for (const Converter& converter : kConverters) {
    SCOPED_TRACE(converter.name);
    ScratchFolder folder;
    ProcessResult run =
        test::runProcess(test::programCommand(converter.name), folder.path(), "N\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Do you want to continue?"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

}  // namespace
}  // namespace gedconv
