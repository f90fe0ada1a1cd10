#include "cardconv/card_file.h"

#include <algorithm>

#include "cardconv/card_layout.h"

namespace gedconv {

namespace cl = card_layout;

namespace {

// a / b rounded down, b > 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); }

}  // namespace

CardFile::CardFile(ByteReader& reader, LinkRule rule) : reader_(reader), rule_(rule) {}

void CardFile::setGeometry(int16_t cardSize, int16_t cardBase) {
  cardSize_ = cardSize;
  cardBase_ = cardBase;
  // The cards lie elsewhere now. Those that begin at positions 1..length
  // are kept; with no card size, every card begins at the same place.
  firstKeptCard_ = 0;
  keptCards_ = 0;
  flags_.reset();
  if (cardSize < 1) return;
  // The first n with cardPos(n) >= 1 and the last with cardPos(n) <= length.
  const int64_t first = std::max<int64_t>(INT16_MIN, floorDiv(1 - cardBase + cardSize - 1, cardSize));
  const int64_t last = std::min<int64_t>(INT16_MAX, floorDiv(length() - cardBase, cardSize));
  if (first > last) return;
  firstKeptCard_ = first;
  keptCards_ = static_cast<uint64_t>(last - first + 1);
  flags_.reset(new uint16_t[keptCards_]());
}

}  // namespace gedconv
