// The promises the fuzz targets check after every run: a broken one ends the
// process with a report naming it; a run that keeps them all passes.
#include "tools/fuzz/conversion_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cardconv/testing/card_encoder.h"
#include "cardconv/testing/card_programs.h"
#include "cardconv/testing/conversion_harness.h"
#include "tools/fuzz/work_budget.h"

namespace gedconv {
namespace {

using Convert = std::function<int(Console&, FileSystem&)>;

// Wraps a callback as a run named "check", the prefix of each expected report. The 5 is the length
// of "cards". SMITH.CRD is the sole input and SMITH.GED the only other file a callback may leave.
FuzzedConversion conversion(Convert convert) {
  return {"check", {{"SMITH.CRD", "cards"}}, "", "SMITH.GED", test::GedcomFlavour::kCard,
          5,       std::move(convert)};
}

// Writes `bytes` as the file `name` through the file system, as a converter
// writes its GEDCOM file.
void put(FileSystem& files, const std::string& name, const std::string& bytes) {
  // The output has to be committed: one that is neither completed nor removed breaks a promise of
  // its own and would blur the case under test.
  auto output = files.createOutput(name);
  output->write(bytes);
  output->commit();
}

// Header and trailer alone. Its static storage lets the lambdas below use it without a capture.
const std::string kComplete = "0 HEAD\r\n0 TRLR\r\n";

TEST(ConversionCheckDeathTest, BrokenPromisesAreReported) {
  struct Case {
    const char* label;
    Convert convert;
    // EXPECT_DEATH takes this as a pattern to find in standard error, so the start of a message is
    // enough.
    const char* report;
  };
  // The callbacks print the text their exit code calls for unless its absence is the point. The
  // file without a trailer still comes with FINISHED, for example, so that the trailer is what
  // gets reported.
  const Case cases[] = {
      {"success without a file",
       [](Console& c, FileSystem&) {
         c.write("FINISHED\n");
         return 0;
       },
       "check: exit code 0 without a GEDCOM file"},
      {"a file without its trailer",
       [](Console& c, FileSystem& f) {
         put(f, "SMITH.GED", "0 HEAD\r\n");
         c.write("FINISHED\n");
         return 0;
       },
       "check: the GEDCOM file breaks the format: the file does not end with 0 TRLR"},
      {"success not shown",
       [](Console&, FileSystem& f) {
         put(f, "SMITH.GED", kComplete);
         return 0;
       },
       "check: exit code 0 without FINISHED"},
      {"a file after a failure",
       [](Console& c, FileSystem& f) {
         put(f, "SMITH.GED", kComplete);
         c.write("\nHit any key to return to system\n");
         return 1;
       },
       "check: a GEDCOM file after exit code 1"},
      {"a failure without a report", [](Console&, FileSystem&) { return 1; },
       "check: exit code 1 without a report"},
      {"another exit code", [](Console&, FileSystem&) { return 2; }, "check: exit code 2"},
      {"an input written",
       [](Console& c, FileSystem& f) {
         put(f, "SMITH.CRD", "");
         c.write("\nHit any key to return to system\n");
         return 1;
       },
       "check: the input SMITH.CRD was changed"},
      {"another file",
       [](Console& c, FileSystem& f) {
         put(f, "OTHER", "");
         c.write("\nHit any key to return to system\n");
         return 1;
       },
       "check: files other than the inputs and the GEDCOM file"},
      {"an output left open",
       [](Console& c, FileSystem& f) {
         // release() gives up ownership without destroying the output, so no destructor can close
         // or remove it before the check.
         f.createOutput("SMITH.GED").release();
         c.write("\nHit any key to return to system\n");
         return 1;
       },
       "check: an output file was neither completed nor removed"},
      {"a run that does not end",
       [](Console& c, FileSystem&) {
         // The loop has no exit of its own; the work budget ends it, charged through the console
         // writes.
         for (;;) c.write("x");
         return 0;
       },
       "check: the run did more than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The statement runs in a child process, so the abort ends only that child and the loop goes
    // on to the next case.
    EXPECT_DEATH(runAndCheck(conversion(c.convert)), c.report);
  }
}

TEST(ConversionCheckTest, RunsThatKeepThePromisesPass) {
  const std::string cards = CardFileBuilder::cognata().person(1, PersonCard{}).bytes();
  const CardVariant& variant = cognataVariant();
  // A valid card file, an empty one and 3000 bytes of 0xFF. Either exit code passes, as long as
  // the promises for that code hold.
  const std::string inputs[] = {cards, "", std::string(3000, '\xff')};
  for (const std::string& bytes : inputs) {
    runAndCheck({"cogged",
                 {{"SMITH.CRD", bytes}},
                 straightAnswers(variant),
                 "SMITH.GED",
                 test::GedcomFlavour::kCard,
                 bytes.size(),
                 [&](Console& console, FileSystem& files) {
                   return runCardProgram(variant, console, files);
                 }});
  }
  // runAndCheck ends the process at a broken promise; reaching here is the pass.
  SUCCEED();
}

TEST(WorkBudgetTest, GrowsWithTheInputAndStopsAtItsLimit) {
  EXPECT_EQ(budgetFor(0), int64_t{1} << 24);
  // For 1000 bytes this is 16777216 + 4096000 + 16000000 = 36873216: a fixed base, a linear part
  // and a quadratic part.
  EXPECT_EQ(budgetFor(1000), (int64_t{1} << 24) + 4096 * 1000 + 16 * 1000 * 1000);
  WorkBudget budget(10, "test");
  // Spending exactly the limit is allowed; the eleventh unit below is the first to abort.
  budget.spend(10);
  EXPECT_EQ(budget.spent(), 10);
  EXPECT_DEATH(budget.spend(1), "test: the run did more than 10 units of work; taken for a hang");
}

}  // namespace
}  // namespace gedconv
