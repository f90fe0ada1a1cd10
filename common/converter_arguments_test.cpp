/*
 * Checks which command lines leave the run to the dialogue, and the exit code and the two texts of
 * those that are answered or refused. The sample program stands in for a converter.
 */
#include "common/converter_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/sample_program.h"

namespace gedconv {
namespace {

// The same macro that the answer is built from, so a new version number needs no change here.
const std::string kVersion = GEDCONV_VERSION;

TEST(ConverterArgumentsTest, NoArgumentsLeaveTheRunToTheDialogue) {
  EXPECT_FALSE(answerConverterArguments(test::sampleProgram(), {}).has_value());
}

TEST(ConverterArgumentsTest, AnswersHelpAndVersionAndRefusesTheRest) {
  struct Case {
    const char* label;
    std::vector<std::string> args;
    int exitCode;
    // Read when versionLine is null; a version row is recognised by its versionLine first.
    bool helpOnOut;  // else on err
    const char* versionLine;
  };
  const Case cases[] = {
      {"help", {"--help"}, 0, true, nullptr},
      {"version", {"--version"}, 0, false, " (GEDCONV) "},
      {"a file name", {"SMITH.CRD"}, 2, false, nullptr},
      {"a short option", {"-h"}, 2, false, nullptr},
      {"help with more", {"--help", "SMITH.CRD"}, 2, false, nullptr},
      {"an empty argument", {""}, 2, false, nullptr},
  };
  const ProgramDescription& program = test::sampleProgram();
  // Expected and actual help come from the same function here, so this table checks which stream
  // gets the text. The wording itself is checked in the last test.
  const std::string help = converterHelpText(program);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::optional<ArgumentsAnswer> answer = answerConverterArguments(program, c.args);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->exitCode, c.exitCode);
    if (c.versionLine) {
      EXPECT_EQ(answer->out, "sample" + std::string(c.versionLine) + kVersion + "\n");
      EXPECT_EQ(answer->err, "");
    } else if (c.helpOnOut) {
      EXPECT_EQ(answer->out, help);
      EXPECT_EQ(answer->err, "");
    } else {
      EXPECT_EQ(answer->out, "");
      EXPECT_EQ(answer->err, help);
    }
  }
}

TEST(ConverterArgumentsTest, HelpSaysWhatIsReadThatItAsksAndWhereTheManualIs) {
  // Written out in full, so a change of the wording in converterHelpText() has to be repeated
  // here.
  EXPECT_EQ(converterHelpText(test::sampleProgram()),
            "Usage: sample\n"
            "\n"
            "Converts the files of a sample program\n"
            "into a GEDCOM file in the form PAF 2.1 writes. It takes no arguments:\n"
            "it asks its questions on the terminal, the input and the name of the\n"
            "GEDCOM file to write among them. The manual page has the rest: man sample\n");
}

}  // namespace
}  // namespace gedconv
