#include "common/converter_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gedconv {
namespace {

const std::string kVersion = GEDCONV_VERSION;

TEST(ConverterArgumentsTest, NoArgumentsLeaveTheRunToTheDialogue) {
  EXPECT_FALSE(answerConverterArguments(Program::kStxged, {}).has_value());
}

TEST(ConverterArgumentsTest, AnswersHelpAndVersionAndRefusesTheRest) {
  struct Case {
    const char* label;
    std::vector<std::string> args;
    int exitCode;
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
  for (Program program : {Program::kStxged, Program::kCogged, Program::kArbged}) {
    std::string help = converterHelpText(program);
    std::string name = help.substr(7, help.find('\n') - 7);
    for (const Case& c : cases) {
      SCOPED_TRACE(name + ": " + c.label);
      const std::optional<ArgumentsAnswer> answer = answerConverterArguments(program, c.args);
      ASSERT_TRUE(answer.has_value());
      EXPECT_EQ(answer->exitCode, c.exitCode);
      if (c.versionLine) {
        EXPECT_EQ(answer->out, name + c.versionLine + kVersion + "\n");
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
}

TEST(ConverterArgumentsTest, HelpSaysWhatIsReadThatItAsksAndWhereTheManualIs) {
  struct Case {
    Program program;
    const char* firstLine;
    const char* reads;
    const char* manual;
  };
  const Case cases[] = {
      {Program::kStxged, "Usage: stxged\n", "Stirpex", "man stxged\n"},
      {Program::kCogged, "Usage: cogged\n", "Cognata", "man cogged\n"},
      {Program::kArbged, "Usage: arbged\n", "PERSFILE,\nMARRFILE, MINDEX and PCINDEX",
       "man arbged\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLine);
    std::string help = converterHelpText(c.program);
    EXPECT_TRUE(help.starts_with(c.firstLine));
    EXPECT_NE(help.find(c.reads), std::string::npos);
    EXPECT_NE(help.find("it asks its questions on the terminal"), std::string::npos);
    EXPECT_TRUE(help.ends_with(c.manual));
    // Every line fits the 80 columns of the console.
    size_t start = 0;
    for (size_t end = help.find('\n'); end != std::string::npos; end = help.find('\n', start)) {
      EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
      start = end + 1;
    }
  }
}

}  // namespace
}  // namespace gedconv
