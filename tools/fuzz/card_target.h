// The body of the two card targets: one card file, converted with the
// straight answers and checked (conversion_check.h). Under libFuzzer, a file
// of more than kMostFuzzedCards cards is passed over unconverted; a replay
// of the corpus converts every file.
#pragma once

#include <cstdint>
#include <string_view>

#include "cardconv/card_variant.h"

namespace gedconv {

// As many cards as the structure detection samples, and enough for a
// family of more children than it has slots. Past that a card adds screen
// lines and time but reaches nothing that a file of fewer cards does not:
// a card file whose header states a card size of a few bytes would
// otherwise make a fuzzed input of a few kilobytes a run of thousands of
// cards, and such inputs took most of the fuzzing time.
inline constexpr int64_t kMostFuzzedCards = 100;

void fuzzCardFile(const CardVariant& variant, const char* what, std::string_view file);

}  // namespace gedconv
