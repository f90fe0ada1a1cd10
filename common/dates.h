// Source dates turned into the text after "2 DATE ".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/card_date_layout.h"

namespace gedconv {

// The 15 bytes of a card date text, held in place (no heap); read as a
// string_view while it lives.
struct CardDateText {
  std::array<char, card_date_layout::kTextWidth> bytes;

  std::string_view view() const { return {bytes.data(), card_date_layout::kTextWidth}; }
  operator std::string_view() const { return view(); }
};

// The 15-character card date text of a packed 3-byte card date, such as
// "05 JAN 1900    "; 15 blanks when all three bytes are 0.
CardDateText decodeCardDate(uint8_t b1, uint8_t b2, uint8_t b3);

// An Arbolix date field (11 bytes; at most kMostBytes) with a-z turned
// into A-Z and nothing else changed, held in place (no heap); read as a
// string_view while it lives.
class ArbolixDateText {
 public:
  static constexpr size_t kMostBytes = 16;

  std::string_view view() const { return {bytes_.data(), size_}; }
  operator std::string_view() const { return view(); }

 private:
  friend ArbolixDateText arbolixDateText(std::string_view field);
  std::array<char, kMostBytes> bytes_;
  size_t size_ = 0;
};

// The text of `field`; a field longer than kMostBytes is a fault of the
// calling code and throws std::logic_error.
ArbolixDateText arbolixDateText(std::string_view field);

}  // namespace gedconv
