/*
 * Holds the two constant sets of values that steer the card engine, one for Stirpex and one for
 * Cognata. Each lives as a static local in its accessor, so it is built on the first call and
 * every later call returns a reference to that same object, which callers may keep.
 */
#include "cardconv/card_variant.h"

#include "cardconv/card_layout.h"

namespace gedconv {

const CardVariant& stirpexVariant() {
  static const CardVariant variant{
      .marriageLimit = 3000,
      .readsHeader = true,
      .fixedCardSize = 0,
      .fixedCardBase = 0,
      .linkRule = LinkRule::kStirpex,
      .linkStartBase = card_layout::kStirpexLinkStart,
      .showsParentType = false,
      .stopsOnBadParent = false,
      .stopsOnParentWithoutChildren = false,
      .skipsPersonNumberZero = true,
  };
  return variant;
}

const CardVariant& cognataVariant() {
  static const CardVariant variant{
      .marriageLimit = 2000,
      .readsHeader = false,
      .fixedCardSize = card_layout::kCognataCardSize,
      .fixedCardBase = card_layout::kCognataCardBase,
      .linkRule = LinkRule::kCognata,
      .linkStartBase = card_layout::kCognataLinkStart,
      .showsParentType = true,
      .stopsOnBadParent = true,
      .stopsOnParentWithoutChildren = true,
      .skipsPersonNumberZero = false,
  };
  return variant;
}

}  // namespace gedconv
