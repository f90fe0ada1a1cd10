// Overwrites the bytes of a card file that the card converters never read
// with other bytes, as real files hold anything there: a file whose unread
// bytes are all 0 would prove nothing about a reader that must not look at
// them.
#pragma once

#include <cstdint>
#include <string>

namespace gedconv::test {

// Where a card file's cards lie, as its encoder laid them out.
struct CardFileShape {
  bool stirpex = true;
  int cardSize = 505;
  int64_t startOffset = 608;  // Stirpex: the header's; Cognata: 608
  int structureOffset = 0;    // Stirpex only
};

// The filler: pseudo-random bytes from `seed`, or, when `seed` is 0, the
// byte `constant` throughout.
struct Filler {
  uint32_t seed = 1;
  uint8_t constant = 0;
};

// Fills, in `file`: the unread fields of the Stirpex header and the bytes
// between it and the people count (Cognata: the 610 bytes before card 0);
// card 0, which no pass visits; and in every card 1.. the bytes its kind of
// card leaves unread (all but the flag of a deleted card; bytes 0-1 and 5-6
// of a continuation card; the unread fields of a start card, among them
// the unread bytes of its spouse slots and event fields).
void fillUnreadCardBytes(std::string& file, const CardFileShape& shape, Filler filler);

}  // namespace gedconv::test
