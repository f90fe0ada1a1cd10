// The seed corpus of the fuzz targets: valid inputs of several shapes, and
// inputs that reach the converters' deepest ends, laid out by the test
// encoders. fuzz_make_corpus writes them to the corpus folders.
#pragma once

#include <string>
#include <vector>

namespace gedconv {

struct Seed {
  std::string target;  // the fuzz target: stxged, cogged, arbged, dialogue, index_value, identify
  std::string name;    // the file name in the target's corpus folder
  std::string bytes;
  // False for a seed longer than the fuzzers read an input (16 KiB): it
  // goes to replay_only/<target>, which the corpus tests replay and the
  // fuzzers do not read, as they would only take its first bytes.
  bool fuzzed = true;
};

std::vector<Seed> corpusSeeds();

}  // namespace gedconv
