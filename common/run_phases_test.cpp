// A step run in its phase: the phase holds during the step only, and the
// step's result comes back.
#include "common/run_phases.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace gedconv {
namespace {

TEST(InPhase, NamesThePhaseDuringTheStepAndGivesBackItsResult) {
  Phase outer("reading the cards");
  std::string seen;
  auto value = inPhase(phase::kWritingTheFamilyRecords, [&] {
    seen = Phase::current();
    return std::make_unique<int>(7);  // a result that can only be moved
  });
  EXPECT_EQ(seen, "writing the family records");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(*value, 7);
  EXPECT_EQ(Phase::current(), "reading the cards");
}

TEST(InPhase, ARunEndFromTheStepNamesTheStepsPhase) {
  try {
    inPhase(phase::kCompletingTheGedcomFile, [] { fail(Failure::kDiskFull); });
    FAIL() << "the step did not end the run";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.phase(), "completing the Gedcom file");
    EXPECT_EQ(end.failure(), Failure::kDiskFull);
  }
  EXPECT_EQ(Phase::current(), "");
}

}  // namespace
}  // namespace gedconv
