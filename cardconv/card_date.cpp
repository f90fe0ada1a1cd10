#include "cardconv/card_date.h"

#include "common/card_date_layout.h"
#include "common/text.h"

namespace gedconv {

namespace dl = card_date_layout;

std::string_view trimmedCardDate(const uint8_t* date, CardDateText& text) {
  // Most events have no date: three bytes of 0 give blanks only.
  if ((date[dl::kDayByte] | date[dl::kMonthYearByte] | date[dl::kYearHighByte]) == 0) return {};
  text = decodeCardDate(date[dl::kDayByte], date[dl::kMonthYearByte], date[dl::kYearHighByte]);
  return trimmed(text);
}

}  // namespace gedconv
