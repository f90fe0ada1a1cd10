#include "cardconv/card_date.h"

#include "common/card_date_layout.h"

namespace gedconv {

CardDateText readCardDate(CardFile& cards, int64_t n, int64_t k) {
  namespace dl = card_date_layout;
  return decodeCardDate(cards.byte(n, k + dl::kDayByte), cards.byte(n, k + dl::kMonthYearByte),
                        cards.byte(n, k + dl::kYearHighByte));
}

}  // namespace gedconv
