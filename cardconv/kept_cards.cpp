/*
 * Carves room for kept bytes front to back from the current cache way, recording each card's hole
 * so find can translate offsets.
 */
#include "cardconv/kept_cards.h"

namespace gedconv {

uint8_t* KeptCards::room(int64_t n, int64_t cardSize, int64_t holeStart, int64_t holeEnd,
                         ByteReader& reader) {
  if (full_ || n < 1 || n > kMostCards || n <= static_cast<int64_t>(cards_.size())) return nullptr;
  const auto bytes = static_cast<size_t>(cardSize - (holeEnd - holeStart));
  if (free_.size() < bytes) {
    const std::span<uint8_t> way = reader.giveUpWay(kLeastCacheWays);
    if (way.size() < bytes) {
      // Once no way is left to take, none is taken later either.
      full_ = true;
      return nullptr;
    }
    // What was left of the previous way is given up; earlier cards still point into it.
    free_ = way;
  }
  uint8_t* const bytesAt = free_.data();
  free_ = free_.subspan(bytes);
  // Skipped numbers become entries with null bytes, which find treats as not kept: storing card 5
  // after 3 leaves 4 so.
  cards_.resize(static_cast<size_t>(n));
  cards_.back() = {bytesAt, static_cast<uint16_t>(holeStart), static_cast<uint16_t>(holeEnd)};
  return bytesAt;
}

}  // namespace gedconv
