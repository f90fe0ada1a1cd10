// The date of a card event from its three packed bytes, looked at where
// they lie (common/dates.h decodes them).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/card_date_layout.h"
#include "common/dates.h"

namespace gedconv {

// The card date text of the packed date `date`, without its trailing
// blanks: empty when the three bytes are 0. `text` holds the characters.
std::string_view trimmedCardDate(std::span<const uint8_t, card_date_layout::kBytes> date,
                                 CardDateText& text);

}  // namespace gedconv
