// The end of a run: the report shown, where it stopped, the exit code.
#include "common/run_program.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include "base/run_end.h"
#include "common/testing/sample_program.h"
#include "platform/testing/scripted_console.h"

namespace gedconv {
namespace {

// Each report expected in this file ends with this line, which is why the table test pairs a
// transcript that has it with a wait for one key.
const std::string kHitAnyKey = "Hit any key to return to system\n";

// Each flow runs against a fresh console with nothing typed in, so the transcript holds the report
// alone and no case sees the output of another.
TEST(RunProgram, Ends) {
  struct Case {
    const char* label;
    std::function<int()> flow;
    int exitCode;
    // Empty when the run ends without a report; then no wait for a key is expected either.
    std::string transcript;
  };
  const Case cases[] = {
      {"finished", [] { return 0; }, 0, ""},
      {"fatal with a place", []() -> int { fail(Failure::kFileNotFound, "opening the card file"); },
       1, "\nFile not found in opening the card file\n" + kHitAnyKey},
      {"stop report", []() -> int { stopRun("reading the cards"); }, 1,
       "\nSTOP in reading the cards\n" + kHitAnyKey},
      {"quiet end after N", []() -> int { endRunQuietly(0); }, 0, ""},
      {"quiet end with its own code", []() -> int { endRunQuietly(1); }, 1, ""},
      {"fatal inside a phase, no place given",
       []() -> int {
         // This phase has ended by the time the exception is caught, so its name can reach the
         // report only through what the RunEnd carries.
         Phase phase("reading MINDEX");
         fail(Failure::kBadIndexValue);
       },
       1, "\nBad index value in reading MINDEX\n" + kHitAnyKey},
      {"innermost phase named",
       []() -> int {
         // Both phases are current when the run fails; the report must name the inner one and
         // leave the outer one out.
         Phase outer("writing the individual records");
         Phase inner("writing the GEDCOM file");
         fail(Failure::kDiskFull);
       },
       1, "\nDisk full in writing the GEDCOM file\n" + kHitAnyKey},
      {"the thrower's place wins over the phase",
       []() -> int {
         // The place passed to fail() is used before the phase, so "reading the cards" must not
         // show up in the report.
         Phase phase("reading the cards");
         fail(Failure::kSubscriptOutOfRange, "recording a marriage");
       },
       1, "\nSubscript out of range in recording a marriage\n" + kHitAnyKey},
      {"no place and no phase", []() -> int { fail(Failure::kInputPastEnd); }, 1,
       "\nInput past end of file in running the program\n" + kHitAnyKey},
      {"memory out inside phases: the innermost one it ended",
       []() -> int {
         // A std::bad_alloc carries no phase, so the name comes from the record of phases ended by
         // an exception. "writing the header" ended normally and must not count. Of the two that
         // the exception ends, the inner one ends first, and its name must survive the end of the
         // outer one.
         Phase outer("writing the individual records");
         { Phase done("writing the header"); }
         Phase inner("writing a note");
         throw std::bad_alloc();
       },
       1, "\nOut of memory in writing a note\n" + kHitAnyKey},
      {"memory out after a phase that ended normally",
       []() -> int {
         // The inner phase is over before the throw, so the outer one is the only phase that the
         // exception ends.
         Phase outer("reading the cards");
         { Phase done("reading a card"); }
         throw std::bad_alloc();
       },
       1, "\nOut of memory in reading the cards\n" + kHitAnyKey},
      {"memory out in no phase", []() -> int { throw std::bad_alloc(); }, 1,
       "\nOut of memory in running the program\n" + kHitAnyKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScriptedConsole console("");
    Dialogue dialogue(console, test::sampleProgram());
    EXPECT_EQ(runProgram(dialogue, c.flow), c.exitCode);
    EXPECT_EQ(console.transcript(), c.transcript);
    EXPECT_EQ(console.keyWaits(), c.transcript.empty() ? 0 : 1);
    // No phase may stay behind: the cases that expect "running the program" depend on starting
    // without one.
    EXPECT_EQ(Phase::current(), "");
  }
}

// The phase is opened before runProgram is called and outlives it, yet the failure inside the flow
// still picks it up as the current one.
TEST(RunProgram, ThePhaseOutsideTheFlowIsNamedToo) {
  ScriptedConsole console("");
  Dialogue dialogue(console, test::sampleProgram());
  Phase phase("asking the questions");
  EXPECT_EQ(runProgram(dialogue, []() -> int { fail(Failure::kInputPastEnd); }), 1);
  EXPECT_EQ(console.transcript(),
            "\nInput past end of file in asking the questions\n" + kHitAnyKey);
}

// "YES" is not accepted as an answer, so the question is put again; the second read finds no more
// input and ends the run from inside the dialogue. The same dialogue must still be able to show
// the report afterwards.
TEST(RunProgram, TheDialogueEndingTheRunIsReported) {
  ScriptedConsole console("YES\n");
  Dialogue dialogue(console, test::sampleProgram());
  int code = runProgram(dialogue, [&] {
    Phase phase("asking whether to continue");
    dialogue.askContinue();
    return 0;
  });
  EXPECT_EQ(code, 1);
  const std::string prompt = "Do you want to continue?  Y or N ";
  EXPECT_EQ(console.transcript(), prompt + "YES\n" + prompt +
                                      "\nInput past end of file in asking whether to continue\n" +
                                      kHitAnyKey);
}

}  // namespace
}  // namespace gedconv
