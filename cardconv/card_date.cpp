#include "cardconv/card_date.h"

#include "common/card_date_layout.h"
#include "common/text.h"

namespace gedconv {

namespace dl = card_date_layout;

std::string_view trimmedCardDate(std::span<const uint8_t, dl::kBytes> date, CardDateText& text) {
  // Most events of most cards have no date: no text to build and trim.
  if (date[dl::kDayByte] == 0 && date[dl::kMonthYearByte] == 0 && date[dl::kYearHighByte] == 0)
    return {};
  text = decodeCardDate(date[dl::kDayByte], date[dl::kMonthYearByte], date[dl::kYearHighByte]);
  return trimmed(text);
}

}  // namespace gedconv
