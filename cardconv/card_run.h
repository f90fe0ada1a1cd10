// What the phases of one card conversion share: the variant, the screen,
// the card file, the marriage tables, the GEDCOM writer and the structure
// offset; and the link area of a card, read afresh wherever it is needed.
#pragma once

#include <cstdint>

#include "cardconv/card_file.h"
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

  int spouseSlot(int k) const;   // slot k, 1-based
  // Whether slot k fits in a card of `cardSize` bytes: the offset of its
  // last byte is not above cardSize.
  bool slotFits(int k, int cardSize) const;
  // How many of slots 1..spouseCount fit in a card of `cardSize` bytes:
  // the slots fit from the first on up to the first that does not.
  int slotsThatFit(int cardSize) const;
  int parentEntry(int k) const;  // entry k, 1-based
  int childEntry(int k) const;   // entry k, 1-based
  int noteStart() const;
};

// Reads bytes 6 and 180-182 of card n and works out its link area.
LinkArea readLinkArea(CardRun& run, int64_t n);

// Whether spouse slot k of `area` fits in a card of the run. When it does
// not, sounds the bell, shows "PROBLEM - SO MANY MARRIAGES THAT NEED TO
// MODIFY THIS PROGRAM" and pauses four seconds; the caller then passes
// over the rest of the card.
bool spouseSlotFits(CardRun& run, const LinkArea& area, int k);

}  // namespace gedconv
