// Source dates turned into the text after "2 DATE ".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gedconv {

// The 15-character card date text of a packed 3-byte card date, such as
// "05 JAN 1900    "; 15 blanks when all three bytes are 0.
std::string decodeCardDate(uint8_t b1, uint8_t b2, uint8_t b3);

// An Arbolix date field with a-z turned into A-Z; nothing else changes.
std::string arbolixDateText(std::string_view field);

}  // namespace gedconv
