#include "tools/fuzz/card_count.h"

#include "cardconv/card_layout.h"

namespace gedconv {

namespace cl = card_layout;

int64_t cardCountOf(const CardVariant& variant, std::string_view file) {
  int64_t cardSize = variant.fixedCardSize;
  int64_t cardBase = variant.fixedCardBase;
  if (variant.readsHeader) {
    // 0-based header byte i; 0 beyond the file, as for the converter.
    auto header = [&](int i) -> uint32_t {
      return static_cast<size_t>(i) < file.size()
                 ? static_cast<uint8_t>(file[static_cast<size_t>(i)])
                 : 0;
    };
    uint32_t start = 0;
    for (int i = cl::kHeaderStartOffsetWidth - 1; i >= 0; --i) {
      start = start << 8 | header(cl::kHeaderStartOffset + i);
    }
    cardSize = static_cast<int16_t>(
        static_cast<uint16_t>(header(cl::kHeaderCardSize) | header(cl::kHeaderCardSize + 1) << 8));
    cardBase = static_cast<int16_t>(static_cast<uint16_t>(start + cl::kCardBaseAfterStartOffset));
  }
  // With no card size the converter gives up before its first pass.
  if (cardSize < 1) return 0;
  // Card n begins at 1-based position cardSize * n + cardBase; card 0 is
  // never passed over.
  const int64_t length = static_cast<int64_t>(file.size());
  if (length < cardSize + cardBase) return 0;
  return (length - cardBase) / cardSize;
}

}  // namespace gedconv
