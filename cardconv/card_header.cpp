#include "cardconv/card_header.h"

#include "cardconv/card_layout.h"

namespace gedconv {

namespace cl = card_layout;

CardHeader readCardHeader(CardRun& run) {
  CardFile& cards = run.cards;
  Dialogue& screen = run.dialogue;
  // Header byte i sits at 1-based file position i + 1.
  auto headerByte = [&](int i) -> uint32_t { return cards.fileByte(i + 1); };

  CardHeader header{};
  uint32_t start = 0;
  for (int i = cl::kHeaderStartOffsetWidth - 1; i >= 0; --i) {
    start = start << 8 | headerByte(cl::kHeaderStartOffset + i);
  }
  header.startOffset = static_cast<int32_t>(start);
  header.cardSize = static_cast<int16_t>(static_cast<uint16_t>(
      headerByte(cl::kHeaderCardSize) | headerByte(cl::kHeaderCardSize + 1) << 8));
  screen.showMessage("RECORD SIZE  ", header.cardSize);
  screen.showMessage("STARTS AT    ", header.startOffset);

  // The card programs keep the base in 16 bits: a start offset beyond what
  // they can address wraps, as it does for them.
  header.cardBase =
      static_cast<int16_t>(static_cast<uint16_t>(start + cl::kCardBaseAfterStartOffset));
  for (int i = 0; i < cl::kHeaderEventCountsWidth; ++i) {
    header.eventCount += static_cast<int>(headerByte(cl::kHeaderEventCounts + i));
  }
  screen.showMessage("NUM OF EVENTS", header.eventCount);

  cards.setGeometry(header.cardSize, header.cardBase);
  header.peopleCount =
      readCardNumber(cards.fileByte(int64_t{header.cardBase} - 2),
                     cards.fileByte(int64_t{header.cardBase} - 1), cards.linkRule());
  screen.showMessage("NUM OF PEOPLE", header.peopleCount);
  screen.lineEnd();
  screen.waitForEnter("push enter ");
  return header;
}

}  // namespace gedconv
