#include "cardconv/card_header.h"

#include "cardconv/card_layout.h"

namespace gedconv {

namespace cl = card_layout;

namespace {

// The fields of the header record, without the people count.
CardHeader readHeaderFields(CardFile& cards) {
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

  // The card programs keep the base in 16 bits: a start offset beyond what
  // they can address wraps, as it does for them.
  header.cardBase =
      static_cast<int16_t>(static_cast<uint16_t>(start + cl::kCardBaseAfterStartOffset));
  for (int i = 0; i < cl::kHeaderEventCountsWidth; ++i) {
    header.eventCount += static_cast<int>(headerByte(cl::kHeaderEventCounts + i));
  }
  return header;
}

// Sets the geometry of `cards` from `header` and reads the people count,
// which stands right before card 0.
int16_t readPeopleCount(CardFile& cards, const CardHeader& header) {
  cards.setGeometry(header.cardSize, header.cardBase);
  return readCardNumber(cards.fileByte(int64_t{header.cardBase} - 2),
                        cards.fileByte(int64_t{header.cardBase} - 1), cards.linkRule());
}

}  // namespace

CardHeader readCardHeader(CardRun& run) {
  CardFile& cards = run.cards;
  Dialogue& screen = run.dialogue;
  CardHeader header = readHeaderFields(cards);
  screen.showMessage("RECORD SIZE  ", header.cardSize);
  screen.showMessage("STARTS AT    ", header.startOffset);
  screen.showMessage("NUM OF EVENTS", header.eventCount);
  header.peopleCount = readPeopleCount(cards, header);
  screen.showMessage("NUM OF PEOPLE", header.peopleCount);
  screen.lineEnd();
  screen.waitForEnter("push enter ");
  return header;
}

CardHeader readCardHeaderQuietly(CardFile& cards) {
  CardHeader header = readHeaderFields(cards);
  header.peopleCount = readPeopleCount(cards, header);
  return header;
}

}  // namespace gedconv
