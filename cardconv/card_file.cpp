#include "cardconv/card_file.h"

#include <algorithm>
#include <cstring>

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
  flags_.clear();
  kept_ = KeptCards();
  if (cardSize < 1) return;
  // The first n with cardPos(n) >= 1 and the last with cardPos(n) <= length.
  const int64_t first =
      std::max<int64_t>(INT16_MIN, floorDiv(1 - cardBase + cardSize - 1, cardSize));
  const int64_t last = std::min<int64_t>(INT16_MAX, floorDiv(length() - cardBase, cardSize));
  if (first > last) return;
  firstKeptCard_ = first;
  keptCards_ = static_cast<uint64_t>(last - first + 1);
  flags_.assign(static_cast<size_t>(keptCards_), 0);
}

uint8_t CardFile::byteElsewhere(int64_t n, int64_t k, int64_t offset) {
  if (const uint8_t* kept = kept_.find(n, k, 1, cardSize_)) return *kept;
  return reader_.at(offset);
}

std::span<const uint8_t> CardFile::lookElsewhere(int64_t n, int64_t k, int64_t offset,
                                                 std::span<uint8_t> spare) {
  if (const uint8_t* kept = kept_.find(n, k, spare.size(), cardSize_)) return {kept, spare.size()};
  return reader_.look(offset, spare);
}

std::span<const uint8_t> CardFile::lookAtSpouseSlotsKeeping(int64_t n, int64_t k, size_t size,
                                                            int64_t slotsEnd,
                                                            std::span<uint8_t> spare) {
  const std::span<uint8_t> slotSpare = spare.first(size);
  const int64_t start = cardPos(n);
  // The slots lie inside the card; the hole they leave ends where the
  // slots would end, or at the card's end.
  if (start < 1 || k < 0 || k + static_cast<int64_t>(size) > cardSize_)
    return look(n, k, slotSpare);
  const int64_t holeEnd = std::clamp<int64_t>(slotsEnd, k, cardSize_);
  if (2 * (cardSize_ - (holeEnd - k)) > cardSize_) return look(n, k, slotSpare);
  // The room is taken before the card is looked at: taking it can drop
  // blocks from the cache.
  uint8_t* const room = kept_.room(n, cardSize_, k, holeEnd, reader_);
  if (room == nullptr) return look(n, k, slotSpare);
  const std::span<const uint8_t> card =
      reader_.look(start - 1, spare.first(static_cast<size_t>(cardSize_)));
  std::memcpy(room, card.data(), static_cast<size_t>(k));
  std::memcpy(room + k, card.data() + holeEnd, static_cast<size_t>(cardSize_ - holeEnd));
  return card.subspan(static_cast<size_t>(k), size);
}

}  // namespace gedconv
