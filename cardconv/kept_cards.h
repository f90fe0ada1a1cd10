// The bytes of start cards outside their spouse slots, kept by the reading
// pass for the passes after it when the card file is larger than the byte
// cache: on a card that is mostly slots, the name, events, entries and notes
// that those passes read are a small part of the file, which they would
// otherwise read whole once more. The memory is the cache's, taken from it a
// way at a time, so keeping costs no memory of its own.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cardconv/byte_reader.h"

namespace gedconv {

class KeptCards {
 public:
  // Cards 1..kMostCards can be kept.
  static constexpr int64_t kMostCards = INT16_MAX;
  // The cache keeps at least this many of its ways.
  static constexpr int64_t kLeastCacheWays = ByteReader::kWays / 2;

  // Room for the kept bytes of card n (1 <= n <= kMostCards, above every
  // card kept before): the card's `cardSize` bytes but those from
  // `holeStart` to `holeEnd` (0 <= holeStart <= holeEnd <= cardSize), which
  // the caller fills. Takes a way of `reader`'s cache when needed; nullptr
  // when no more cards can be kept, and nothing is taken then.
  uint8_t* room(int64_t n, int64_t cardSize, int64_t holeStart, int64_t holeEnd,
                ByteReader& reader);

  // Bytes k .. k + size - 1 of card n where they are kept (inside the card
  // and outside its hole), else nullptr. Kept bytes never move.
  const uint8_t* find(int64_t n, int64_t k, uint64_t size, int64_t cardSize) const {
    const uint64_t index = static_cast<uint64_t>(n - 1);
    if (index >= cards_.size()) return nullptr;
    const Card& card = cards_[index];
    if (card.bytes == nullptr) return nullptr;
    // Unsigned: an offset before the card is a large value, and the tests
    // are written so that no sum can wrap around.
    const uint64_t from = static_cast<uint64_t>(k);
    if (size <= card.holeStart && from <= card.holeStart - size) return card.bytes + from;
    const auto end = static_cast<uint64_t>(cardSize);
    if (from >= card.holeEnd && size <= end && from <= end - size) {
      return card.bytes + (from - (card.holeEnd - card.holeStart));
    }
    return nullptr;
  }

 private:
  struct Card {
    const uint8_t* bytes = nullptr;  // nullptr: not kept
    uint16_t holeStart = 0;
    uint16_t holeEnd = 0;
  };

  // Cards 1.. up to the last one kept.
  std::vector<Card> cards_;
  // What is left of the way taken last.
  std::span<uint8_t> free_;
  bool full_ = false;
};

}  // namespace gedconv
