// The two variants of the card engine, Stirpex and Cognata: the few points
// in which their card files and their conversions differ, as data and
// policy flags. Every pass of the engine runs the same steps for both. What
// the programs show is theirs (stxged/, cogged/).
#pragma once

#include <cstdint>

namespace gedconv {

// How two link bytes become a card number.
enum class LinkRule {
  kStirpex,  // high byte above 30: no link (0); else 0..7935
  kCognata,  // high * 256 + low as a signed 16-bit number
};

struct CardVariant {
  // Marriage numbers run 1..marriageLimit - 1; element marriageLimit is
  // left for the end mark.
  int16_t marriageLimit;
  // The geometry comes from the file's header, and the offset of the
  // marriage area is found by trying candidates; otherwise the fixed
  // geometry below holds and there is no offset.
  bool readsHeader;
  int16_t fixedCardSize;
  int16_t fixedCardBase;
  LinkRule linkRule;
  // linkStart = nameLength + linkStartBase (+ the structure offset).
  int linkStartBase;
  // The parent-family step shows "TYPE OF PARENT=" and the type byte.
  bool showsParentType;
  // A parent link to a deleted or continuation card stops the run (else
  // the person's parents are given up and the pass goes on).
  bool stopsOnBadParent;
  // A marriage with recorded children whose card lists none stops the run
  // (else the family is written without children).
  bool stopsOnParentWithoutChildren;
  // A start card whose person number is 0 gets no individual record.
  bool skipsPersonNumberZero;
};

const CardVariant& stirpexVariant();
const CardVariant& cognataVariant();

// Where the link area of a card begins, as a card offset.
inline int linkStart(const CardVariant& variant, int nameLength, int structureOffset) {
  return nameLength + variant.linkStartBase + structureOffset;
}

}  // namespace gedconv
