// The body of the two card targets: one card file, converted with the
// straight answers and checked (conversion_check.h). A file of more cards
// than kMostFuzzedCards is passed over unconverted.
#pragma once

#include <cstdint>
#include <string_view>

#include "cardconv/card_variant.h"

namespace gedconv {

// Enough for the tables to fill up (1999 Cognata marriages take 286 cards
// of six spouse slots and a parent pair each) and for every card counter
// width the passes show in their first hundreds. Past that, a card adds
// screen lines and time but nothing a file of fewer cards does not reach:
// a card file whose header states a card size of a few bytes would
// otherwise make a fuzzed input of a few kilobytes a run of thousands of
// cards.
inline constexpr int64_t kMostFuzzedCards = 320;

void fuzzCardFile(const CardVariant& variant, const char* what, std::string_view file);

}  // namespace gedconv
