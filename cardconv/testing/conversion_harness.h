// Runs a whole card conversion in one process, against an in-memory file
// system and a scripted console, and hands back what it left behind. For
// tests and fuzzers; no test framework here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cardconv/card_variant.h"

namespace gedconv {

struct ConversionResult {
  int exitCode = -1;
  std::string screen;                 // every byte sent to the console
  std::optional<std::string> gedcom;  // the GEDCOM file, when one was completed
  std::vector<std::string> files;     // every file left in the file system
  std::vector<int> pauses;            // seconds, in order
  int keyWaits = 0;
  int openOutputs = 0;  // output files neither completed nor removed
};

// The answers of a run that goes straight through: "Y", the card file,
// Enter twice (Stirpex), the GEDCOM name.
std::string straightAnswers(const CardVariant& variant, const std::string& cardFileName = "SMITH.CRD",
                            const std::string& gedcomFileName = "SMITH.GED");

// Converts `cardBytes`, stored as `cardFileName`, with `answers` on the
// console. The GEDCOM file is looked for under `gedcomFileName`.
ConversionResult runConversion(const CardVariant& variant, const std::string& cardBytes,
                               const std::string& answers,
                               const std::string& cardFileName = "SMITH.CRD",
                               const std::string& gedcomFileName = "SMITH.GED");

// The screen from the first line that starts with `marker` on (empty when
// there is none): skips the banner and the questions in tests of a pass.
std::string screenFrom(const std::string& screen, const std::string& marker);

}  // namespace gedconv
