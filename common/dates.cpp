#include "common/dates.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <stdexcept>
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
  if (b1 == 0 && b2 == 0 && b3 == 0) return kNoDate;
  const int day = cardDay(b1);
  const int month = b2 & layout::kMonthMask;
  const int year = b3 * layout::kYearHighScale + b2 / layout::kYearLowScale;

  CardDateText date = kNoDate;
  char* const text = date.bytes.data();
  text[layout::kTextDayAt] = static_cast<char>('0' + day / 10);
  text[layout::kTextDayAt + 1] = static_cast<char>('0' + day % 10);
  if (month >= 1 && month <= 12) {
    const std::string_view name = layout::kMonthNames.substr(
        layout::kTextMonthWidth * static_cast<size_t>(month - 1), layout::kTextMonthWidth);
    std::copy(name.begin(), name.end(), text + layout::kTextMonthAt);
  }
  // The year's digits from its first on, blanks after them; the year is
  // at most 4095, so they always fit.
  std::to_chars(text + layout::kTextYearAt, text + layout::kTextWidth, year);
  return date;
}

ArbolixDateText arbolixDateText(std::string_view field) {
  if (field.size() > ArbolixDateText::kMostBytes) {
    throw std::logic_error("arbolixDateText: the field is longer than a date field can be");
  }
  ArbolixDateText text;
  text.size_ = field.size();
  std::transform(field.begin(), field.end(), text.bytes_.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  return text;
}

}  // namespace gedconv
