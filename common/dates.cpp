#include "common/dates.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "common/card_date_layout.h"

namespace gedconv {

namespace {

namespace layout = card_date_layout;

// b1 / 8 rounded to the nearest whole number, an exact half going to the
// even neighbour, as the card programs' own arithmetic rounds.
int cardDay(uint8_t b1) {
  int whole = b1 / layout::kDayScale;
  int rest = b1 % layout::kDayScale;
  int half = layout::kDayScale / 2;
  if (rest > half || (rest == half && whole % 2 == 1)) ++whole;
  return whole;
}

// The text of no date: all blanks.
constexpr CardDateText kNoDate = [] {
  CardDateText blanks{};
  blanks.bytes.fill(' ');
  return blanks;
}();

}  // namespace

CardDateText decodeCardDate(uint8_t b1, uint8_t b2, uint8_t b3) {
  CardDateText date = kNoDate;
  if (b1 == 0 && b2 == 0 && b3 == 0) return date;
  char* const text = date.bytes.data();

  int day = cardDay(b1);
  int month = b2 & layout::kMonthMask;
  int year = b3 * layout::kYearHighScale + b2 / layout::kYearLowScale;

  text[layout::kTextDayAt] = static_cast<char>('0' + day / 10);
  text[layout::kTextDayAt + 1] = static_cast<char>('0' + day % 10);
  if (month >= 1 && month <= 12) {
    size_t at = layout::kTextMonthWidth * static_cast<size_t>(month - 1);
    std::memcpy(text + layout::kTextMonthAt, layout::kMonthNames.data() + at,
                layout::kTextMonthWidth);
  }
  // The year is at most 4095, so its digits always fit before the filler.
  std::to_chars(text + layout::kTextYearAt, text + layout::kTextWidth, year);
  return date;
}

std::string arbolixDateText(std::string_view field) {
  std::string text(field);
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace gedconv
