// The inputs that the benchmarks convert, built with the test encoders: each
// names the converter that reads it, its files and the user's answers.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "arbged/testing/arbolix_encoder.h"

namespace gedconv {

enum class BenchProgram { kStxged, kCogged, kArbged };

struct BenchInput {
  std::string label;
  BenchProgram program;
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
  std::vector<std::string> answers;                        // without line ends
};

// The lines a user types to convert each kind of input to OUT.GED.
std::vector<std::string> benchAnswers(BenchProgram program);

// The largest Stirpex file (7935 cards of 1024 bytes, 2999 couples, notes
// on every card) and the largest Cognata file (32767 cards, 1999 couples).
std::string largestStirpexFile();
std::string largestCognataFile();

// An Arbolix set at the program's limits: 4000 persons, 1500 marriages,
// 8000 parent/child pairs.
ArbolixFiles arbolixLimitSet();

// The largest inputs above, as BIG.CRD or as the four Arbolix files.
std::vector<BenchInput> largestInputs();

// Inputs built to be slow: full spouse slots, continuation chains through
// every card, many marriages per person, a long PCINDEX.
std::vector<BenchInput> worstCaseInputs();

}  // namespace gedconv
