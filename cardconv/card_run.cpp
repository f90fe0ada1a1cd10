#include "cardconv/card_run.h"

#include <algorithm>

#include "cardconv/card_layout.h"

namespace gedconv {

namespace cl = card_layout;

int LinkArea::spouseSlot(int k) const { return linkStart + cl::kSpouseSlotSize * (k - 1); }

bool LinkArea::slotFits(int k, int cardSize) const {
  return spouseSlot(k) + cl::kSpouseSlotSize - 1 <= cardSize;
}

int LinkArea::slotsThatFit(int cardSize) const {
  // Slot k fits while linkStart + kSpouseSlotSize * k - 1 <= cardSize.
  const int room = cardSize - linkStart + 1;
  if (room < cl::kSpouseSlotSize) return 0;
  return std::min(spouseCount, room / cl::kSpouseSlotSize);
}

int LinkArea::parentEntry(int k) const {
  return linkStart + cl::kSpouseSlotSize * spouseCount + cl::kEntrySize * (k - 1);
}

int LinkArea::childEntry(int k) const { return parentEntry(parentCount + 1) + cl::kEntrySize * (k - 1); }

int LinkArea::noteStart() const { return childEntry(childCount + 1); }

LinkArea readLinkArea(CardRun& run, int64_t n) {
  LinkArea area{};
  area.nameLength = run.cards.byte(n, cl::kNameLength);
  area.spouseCount = run.cards.byte(n, cl::kSpouseCount);
  area.parentCount = run.cards.byte(n, cl::kParentCount);
  area.childCount = run.cards.byte(n, cl::kChildCount);
  area.linkStart = linkStart(run.variant, area.nameLength, run.structureOffset);
  return area;
}

bool spouseSlotFits(CardRun& run, const LinkArea& area, int k) {
  if (area.slotFits(k, run.cards.cardSize())) return true;
  run.dialogue.beep();
  run.dialogue.showMessage("PROBLEM - SO MANY MARRIAGES THAT NEED TO MODIFY THIS PROGRAM");
  run.dialogue.pauseSeconds(4);
  return false;
}

}  // namespace gedconv
