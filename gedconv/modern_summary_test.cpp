/*
 * Holds readModernSummary to the text that summaryText really prints, so a change of wording there
 * shows up here. A second test feeds it text without usable counts.
 */
#include "gedconv/modern_summary.h"

#include <gtest/gtest.h>

#include "gedmodern/summary.h"

namespace gedconv {
namespace {

// What gedmodern prints is read back as it was counted.
TEST(ModernSummary, ReadsWhatGedmodernPrints) {
  Summary clean;
  clean.individuals = 2612;
  clean.families = 7;
  Summary troubled = clean;
  troubled.individuals = 0;
  troubled.duplicateIds.add(12);
  troubled.duplicateIds.add(40);
  troubled.idZero.add(3);
  for (const Summary& summary : {clean, troubled}) {
    const std::string out =
        "X-utf8.ged written (code page 437 converted to UTF-8)\n" + summaryText(summary, false);
    ModernSummary read = readModernSummary(out);
    EXPECT_EQ(read.individuals, summary.individuals);
    EXPECT_EQ(read.families, summary.families);
    std::vector<std::string> problems;
    if (summary.hasProblems()) {
      problems = {"records whose id an earlier record has: 2, the first in line 12",
                  "records with the id 0: 1, the first in line 3"};
    }
    EXPECT_EQ(read.problems, problems);
  }
}

TEST(ModernSummary, CountsThatAreNotThereAreUnknown) {
  // The label is there but its value is no number, so the count stays nullopt rather than 0.
  ModernSummary read = readModernSummary("something else\n  individuals: many\n");
  EXPECT_EQ(read.individuals, std::nullopt);
  EXPECT_EQ(read.families, std::nullopt);
  EXPECT_TRUE(read.problems.empty());
}

}  // namespace
}  // namespace gedconv
