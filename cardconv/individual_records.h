// The individual pass: one individual record per start card, in card order,
// with its spouse-family and parent-family links.
#pragma once

#include <cstdint>
#include <string_view>

#include "cardconv/card_run.h"

namespace gedconv {

// Visits the cards from card 1 to the first that begins beyond the file,
// showing each person number, and writes the record of each start card
// (the Stirpex variant skips person number 0). In the Cognata variant the
// parent-family step may stop the run.
void writeIndividuals(CardRun& run);

// The lines of the event whose 29-byte field begins at card offset `field`
// of card n: "1 " tag, then "2 DATE " and "2 PLAC " when present; nothing
// when both are empty. A place whose first byte is 0 is empty.
void writeEvent(CardRun& run, int64_t n, std::string_view tag, int64_t field);

// "1 FAMS @Fm@" for every marriage m, in ascending order, in which the
// person is the husband (sex "M") or the wife (any other sex).
void writeSpouseLinks(CardRun& run, int16_t personNumber, char sex);

}  // namespace gedconv
