// Reading a packed date from a card: the one way both card passes take an
// event's or a spouse slot's date.
#pragma once

#include <cstdint>

#include "cardconv/card_file.h"
#include "common/dates.h"

namespace gedconv {

// The 15-character card date text of the packed date at card offset k of
// card n; 15 blanks when its three bytes are 0.
CardDateText readCardDate(CardFile& cards, int64_t n, int64_t k);

}  // namespace gedconv
