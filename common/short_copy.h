// Copying a few bytes without a call: the pieces of GEDCOM lines and of
// values built from fields (tags, identifiers, trimmed names and places)
// are mostly a few bytes long, and a call to memcpy would cost more than
// the copying.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace gedconv {

// Copies `size` bytes: up to 16 as one or two words of the largest size
// that fits, overlapping in the middle; more through memcpy; nothing for an
// empty piece, which may come without any storage behind it.
inline void copyShort(char* to, const char* from, size_t size) {
  const auto pair = [&]<typename Word>(Word) {
    Word first;
    Word last;
    std::memcpy(&first, from, sizeof(Word));
    std::memcpy(&last, from + size - sizeof(Word), sizeof(Word));
    std::memcpy(to, &first, sizeof(Word));
    std::memcpy(to + size - sizeof(Word), &last, sizeof(Word));
  };
  if (size >= 8) {
    if (size > 16) {
      std::memcpy(to, from, size);
    } else {
      pair(uint64_t{});
    }
  } else if (size >= 4) {
    pair(uint32_t{});
  } else if (size >= 2) {
    pair(uint16_t{});
  } else if (size == 1) {
    *to = *from;
  }
}

}  // namespace gedconv
