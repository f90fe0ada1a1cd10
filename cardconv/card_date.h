// The date of a card event from its three packed bytes, looked at where
// they lie (common/dates.h decodes them).
#pragma once

#include <cstdint>
#include <string_view>

#include "common/dates.h"

namespace gedconv {

// The card date text of the packed date whose three bytes begin at `date`,
// without its trailing blanks: empty when the three bytes are 0, which is
// then not decoded at all. `text` holds the characters.
std::string_view trimmedCardDate(const uint8_t* date, CardDateText& text);

}  // namespace gedconv
