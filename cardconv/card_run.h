// What the phases of one card conversion share: the variant, the screen,
// the card file, the marriage tables, the GEDCOM writer and the structure
// offset; and the link area of a card, read afresh wherever it is needed.
#pragma once

#include <array>
#include <cstdint>

#include "cardconv/card_file.h"
#include "cardconv/card_layout.h"
#include "cardconv/card_variant.h"
#include "cardconv/marriage_tables.h"
#include "common/dialogue.h"
#include "common/gedcom_writer.h"

namespace gedconv {

// Everything referred to must outlive the run; the flow owns it all.
struct CardRun {
  const CardVariant& variant;
  Dialogue& dialogue;
  CardFile& cards;
  MarriageTables& tables;
  GedcomWriter& writer;
  // Shift of the marriage area inside a card (Stirpex); 0 for Cognata.
  int structureOffset = 0;
};

// The counts of a card and where its slots, entries and notes begin (card
// offsets). The counts are taken as they stand; nothing checks them
// against the card's size.
struct LinkArea {
  int nameLength;
  int spouseCount;
  int parentCount;
  int childCount;
  int linkStart;

  // Inline: the passes work these out for every card and entry.
  int spouseSlot(int k) const { return linkStart + card_layout::kSpouseSlotSize * (k - 1); }
  // Whether slot k fits in a card of `cardSize` bytes: the offset of its
  // last byte is not above cardSize.
  bool slotFits(int k, int cardSize) const;
  // How many of slots 1..spouseCount fit in a card of `cardSize` bytes:
  // the slots fit from the first on up to the first that does not.
  int slotsThatFit(int cardSize) const;
  // Entry k, 1-based.
  int parentEntry(int k) const {
    return linkStart + card_layout::kSpouseSlotSize * spouseCount +
           card_layout::kEntrySize * (k - 1);
  }
  int childEntry(int k) const {
    return parentEntry(parentCount + 1) + card_layout::kEntrySize * (k - 1);
  }
  int noteStart() const { return childEntry(childCount + 1); }
};

// Reads bytes 6 and 180-182 of card n and works out its link area with the
// marriage area shifted by `structureOffset`.
inline LinkArea readLinkArea(CardFile& cards, const CardVariant& variant, int64_t n,
                             int structureOffset) {
  namespace cl = card_layout;
  LinkArea area{};
  area.nameLength = cards.byte(n, cl::kNameLength);
  // The three counts are looked at in one piece.
  static_assert(cl::kParentCount == cl::kSpouseCount + 1 &&
                cl::kChildCount == cl::kSpouseCount + 2);
  std::array<uint8_t, 3> spare;
  const uint8_t* counts = cards.look(n, cl::kSpouseCount, spare).data();
  area.spouseCount = counts[0];
  area.parentCount = counts[1];
  area.childCount = counts[2];
  area.linkStart = linkStart(variant, area.nameLength, structureOffset);
  return area;
}

// The same with the run's structure offset.
inline LinkArea readLinkArea(CardRun& run, int64_t n) {
  return readLinkArea(run.cards, run.variant, n, run.structureOffset);
}

// Whether spouse slot k of `area` fits in a card of the run. When it does
// not, sounds the bell, shows "PROBLEM - SO MANY MARRIAGES THAT NEED TO
// MODIFY THIS PROGRAM" and pauses four seconds; the caller then passes
// over the rest of the card.
bool spouseSlotFits(CardRun& run, const LinkArea& area, int k);
// The same on `screen` for a card of `cardSize` bytes.
bool spouseSlotFits(Dialogue& screen, int cardSize, const LinkArea& area, int k);

}  // namespace gedconv
