// The seeds made to reach the converters' deepest ends must reach them, and
// the card seeds short enough for the fuzzer to read them whole must be
// converted under it.
#include "tools/fuzz/seeds.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "arbged/run_arbged.h"
#include "cardconv/testing/conversion_harness.h"
#include "platform/testing/memory_file_system.h"
#include "platform/testing/scripted_console.h"
#include "tools/fuzz/card_count.h"
#include "tools/fuzz/card_target.h"
#include "tools/fuzz/fuzzed_file_set.h"

namespace gedconv {
namespace {

const Seed& seedNamed(const std::string& target, const std::string& name) {
  static const std::vector<Seed> seeds = corpusSeeds();
  for (const Seed& seed : seeds) {
    if (seed.target == target && seed.name == name) return seed;
  }
  throw std::invalid_argument("no seed " + target + "/" + name);
}

struct SeedRun {
  int exitCode;
  std::string screen;
};

// As the targets run it: the straight answers, the files in memory.
SeedRun convert(const Seed& seed) {
  if (seed.target == "arbged") {
    MemoryFileSystem files;
    FuzzedFileSet set = splitFileSet(seed.bytes);
    for (size_t k = 0; k < set.files.size(); ++k) {
      if (set.files[k]) files.addFile("ARB/" + std::string(kFuzzedFileNames[k]), *set.files[k]);
    }
    ScriptedConsole console("Y\nC:\\ARB\nC:\\SMITH.GED\n");
    const int exitCode = runArbged(console, files);
    return {exitCode, console.transcript()};
  }
  const CardVariant& variant = seed.target == "stxged" ? stirpexVariant() : cognataVariant();
  ConversionResult result = runConversion(variant, seed.bytes, straightAnswers(variant));
  return {result.exitCode, result.screen};
}

TEST(SeedsTest, ReachTheDeepestEnds) {
  const std::string tablesFull =
      "\nPROBLEM - TOO MANY MARRIAGES FOR THIS PROGRAM\n\n"
      "Subscript out of range in reading the cards\n";
  const std::string overTwenty = "\n 23 \nFEMALE\nFATHER\nMOTHER \nOVER 20 KIDS IN FAMILY\n 24 \n";
  const std::string stopped = "\n\nSTOP in reading the cards\nHit any key to return to system\n";
  struct Case {
    const char* target;
    const char* name;
    int exitCode;
    std::string shown;
  };
  const Case cases[] = {
      {"stxged", "tables_full", 1, "\n 12 \nMALE" + tablesFull},
      {"cogged", "tables_full", 1, "\n 286 \nMALE" + tablesFull},
      {"stxged", "over_20_children", 0, overTwenty},
      {"cogged", "over_20_children", 0, overTwenty},
      {"cogged", "stop_parent_deleted", 1, "\nPARENT CARD IS DELETED" + stopped},
      {"cogged", "stop_parent_continuation", 1, "\nPARENT IS NOT A START OF A CARD LINK" + stopped},
      {"arbged", "over_24_children", 0, "\nMarriage number  1  has over 24 kids\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + "/" + c.name);
    const SeedRun run = convert(seedNamed(c.target, c.name));
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.screen.find(c.shown), std::string::npos);
  }
}

// The card files that fill the marriage tables are over 100 KB, longer than
// the fuzzer reads an input; the corpus tests alone replay them.
TEST(SeedsTest, CardSeedsOfUpTo16KiBAreConvertedUnderTheFuzzer) {
  int fuzzed = 0;
  for (const Seed& seed : corpusSeeds()) {
    if (seed.target != "stxged" && seed.target != "cogged") continue;
    EXPECT_EQ(seed.fuzzed, seed.bytes.size() <= 16384) << seed.target << "/" << seed.name;
    if (!seed.fuzzed) {
      EXPECT_EQ(seed.name, "tables_full");
      continue;
    }
    SCOPED_TRACE(seed.target + "/" + seed.name);
    const CardVariant& variant = seed.target == "stxged" ? stirpexVariant() : cognataVariant();
    EXPECT_LE(cardCountOf(variant, seed.bytes), kMostFuzzedCards);
    ++fuzzed;
  }
  EXPECT_GE(fuzzed, 10);
}

}  // namespace
}  // namespace gedconv
