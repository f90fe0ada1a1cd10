/*
 * Checks that a job survives the way through the worker's arguments and a result the way through
 * its printed text, each by writing it and reading it back. It also fixes the names by which
 * formats and converters go, and what the rescue reports when a worker's output and exit code do
 * not add up to a result.
 */
#include "gedconv/rescue_worker.h"

#include <gtest/gtest.h>

#include <string_view>

namespace gedconv {
namespace {

TEST(RescueWorker, ArgumentsGiveTheJobBack) {
  for (RescueFormat format :
       {RescueFormat::kStirpex, RescueFormat::kCognata, RescueFormat::kArbolix}) {
    // The paths hold blanks and commas on purpose: each is an argument of its own and must come
    // back without any splitting or quoting.
    RescueJob job{format, "/in/a b,c.CRD", "/out/a b,c.GED", "/out/a b,c-utf8.ged", "850"};
    std::vector<std::string> args = workerArguments(job);
    ASSERT_EQ(args.front(), kWorkerArgument);
    std::optional<RescueJob> back =
        jobOfWorkerArguments(std::vector<std::string>(args.begin() + 1, args.end()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format, format);
    EXPECT_EQ(back->source, job.source);
    EXPECT_EQ(back->gedcom, job.gedcom);
    EXPECT_EQ(back->modern, job.modern);
    EXPECT_EQ(back->codePage, "850");
  }
  // Five arguments but no format of that name; the next case has a good name but too few
  // arguments. Each fails on one check alone.
  EXPECT_FALSE(jobOfWorkerArguments({"gedcom", "a", "b", "c", ""}));
  EXPECT_FALSE(jobOfWorkerArguments({"stirpex", "a", "b"}));
}

// Each rescue goes by the identification's name of its format, and by no
// other name.
TEST(RescueWorker, FormatsGoByTheIdentificationsNames) {
  const struct {
    RescueFormat format;
    SourceFormat source;
    std::string_view name;
    std::string_view command;
  } cases[] = {
      {RescueFormat::kStirpex, SourceFormat::kStirpex, "stirpex", "stxged"},
      {RescueFormat::kCognata, SourceFormat::kCognata, "cognata", "cogged"},
      {RescueFormat::kArbolix, SourceFormat::kArbolix, "arbolix", "arbged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sourceFormatOf(c.format), c.source);
    EXPECT_EQ(rescueFormatOf(c.source), c.format);
    EXPECT_EQ(rescueFormatNamed(c.name), c.format);
    EXPECT_EQ(converterCommand(c.format), c.command);
  }
  // Names of identifications that have no rescue, a wrong case, a converter's command and the
  // empty text: the match must be exact.
  for (std::string_view other : {"unknown", "ambiguous", "Stirpex", "stxged", ""}) {
    EXPECT_FALSE(rescueFormatNamed(other)) << other;
  }
  EXPECT_FALSE(rescueFormatOf(SourceFormat::kUnknown));
  EXPECT_FALSE(rescueFormatOf(SourceFormat::kAmbiguous));
}

TEST(RescueWorker, ResultTextGivesTheResultBack) {
  JobResult rescued;
  rescued.rescued = true;
  rescued.persons = 16;
  // A count of 0 must come back as 0 and not as a missing count, so the writer has to ask whether
  // there is a value, not whether it is nonzero.
  rescued.families = 0;
  rescued.problems = {"records with the id 0: 1, the first in line 3", "links: 2"};
  JobResult failed;
  failed.message = "STOP in reading\nthe cards";
  for (const JobResult& result : {rescued, failed}) {
    JobResult back = resultOfWorker(result.rescued ? 0 : 1, resultText(result));
    EXPECT_EQ(back.rescued, result.rescued);
    EXPECT_EQ(back.persons, result.persons);
    EXPECT_EQ(back.families, result.families);
    EXPECT_EQ(back.problems, result.problems);
    // The line end in the failed message becomes a blank on the way, so this text differs from the
    // one put in.
    EXPECT_EQ(back.message, result.rescued ? "" : "STOP in reading the cards");
  }
}

TEST(RescueWorker, AWorkerThatDidNotFinishIsAFailure) {
  JobResult rescued;
  rescued.rescued = true;
  const std::string text = resultText(rescued);
  struct Case {
    const char* label;
    int exitCode;
    std::string output;
    std::string message;
  };
  // The text is the single line "rescued", complete with its LF, yet exit codes -1 and 1 both
  // overrule it. "rescu" has no LF, so no status is read and even exit code 0 gives a failure. A
  // negative code selects the first message, others are named by number.
  const Case cases[] = {
      {"killed", -1, "", "the conversion was ended from outside, or crashed"},
      {"killed after its result", -1, text, "the conversion was ended from outside, or crashed"},
      {"exit code against the result", 1, text,
       "the conversion ended with exit code 1 and no result"},
      {"line cut short", 0, "rescu", "the conversion ended with exit code 0 and no result"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    JobResult back = resultOfWorker(c.exitCode, c.output);
    EXPECT_FALSE(back.rescued);
    EXPECT_EQ(back.message, c.message);
  }
}

TEST(RescueWorker, LongTextsAreCut) {
  JobResult failed;
  failed.message = std::string(5000, 'm');
  // Exit code 1 fits a failed result; with another code the message measured here would be the one
  // about the exit code.
  EXPECT_EQ(resultOfWorker(1, resultText(failed)).message.size(), kResultTextLimit);
}

}  // namespace
}  // namespace gedconv
