// Reading a packed date from a card by its place in the card. The reading
// pass, which has a spouse slot's bytes at hand already, decodes them with
// decodeCardDate (common/dates.h) instead.
#pragma once

#include <cstdint>

#include "cardconv/card_file.h"
#include "common/dates.h"

namespace gedconv {

// The 15-character card date text of the packed date at card offset k of
// card n; 15 blanks when its three bytes are 0.
CardDateText readCardDate(CardFile& cards, int64_t n, int64_t k);

}  // namespace gedconv
