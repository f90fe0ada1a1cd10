// The Stirpex structure detection: finds the shift of the marriage area
// inside a card by testing the spouse and parent links of the first cards.
#pragma once

#include <cstdint>
#include <optional>

#include "cardconv/card_run.h"

namespace gedconv {

// Links of a sample card counted as implausible before a candidate fails.
inline constexpr int kBadLinksToFail = 15;
// Cards in the sample at most.
inline constexpr int kSampleCards = 100;

// The candidate offsets in the order they are tried: 0, -29, -58, -87, -116,
// -42, 29, 58, then 57 down to -147.
int candidateOffset(int index);
int candidateCount();

// Tries the candidates on cards 1..100 (fewer when the file ends) with
// `peopleCount` as the highest plausible link, and returns the first one
// that passes, after "offset of " ... "is ok." and Enter at "press enter ".
// When none passes, or the card size is below 1, shows the two-line
// failure message, pauses 10 seconds and ends the run with exit code 1.
int detectStructure(CardRun& run, int16_t peopleCount);

// The same search without the screen, over a Stirpex file whose geometry is
// set: the offset detectStructure would return, or nullopt where it would
// fail.
std::optional<int> findStructureOffset(CardFile& cards, int16_t peopleCount);

}  // namespace gedconv
