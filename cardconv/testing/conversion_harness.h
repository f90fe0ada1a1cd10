// Runs a whole card conversion in one process (in_memory_run.h). For tests
// and fuzzers; no test framework here.
#pragma once

#include <string>

#include "cardconv/card_variant.h"
#include "cardconv/testing/card_encoder.h"
#include "platform/testing/in_memory_run.h"

namespace gedconv {

// The answers of a run that goes straight through: "Y", the card file,
// Enter twice (Stirpex), the GEDCOM name.
std::string straightAnswers(const CardVariant& variant,
                            const std::string& cardFileName = "SMITH.CRD",
                            const std::string& gedcomFileName = "SMITH.GED");

// Converts `cardBytes`, stored as `cardFileName`, with `answers` on the
// console. The GEDCOM file is looked for under `gedcomFileName`.
ConversionResult runConversion(const CardVariant& variant, const std::string& cardBytes,
                               const std::string& answers,
                               const std::string& cardFileName = "SMITH.CRD",
                               const std::string& gedcomFileName = "SMITH.GED");

// Converts the builder's card file with the straight answers, as SMITH.CRD
// to SMITH.GED.
ConversionResult convertStraight(const CardVariant& variant, const CardFileBuilder& builder);

// The screen from the first line that starts with `marker` on (empty when
// there is none): skips the banner and the questions in tests of a pass.
std::string screenFrom(const std::string& screen, const std::string& marker);

}  // namespace gedconv
