/*
 * Decides which spouse slots of a card lie within its size, either slot by slot or for all of them
 * with one division, and tells the user about a slot that does not.
 */
#include "cardconv/card_run.h"

#include <algorithm>

#include "cardconv/card_layout.h"

namespace gedconv {

namespace cl = card_layout;

bool LinkArea::slotFits(int k, int cardSize) const {
  return spouseSlot(k) + cl::kSpouseSlotSize - 1 <= cardSize;
}

int LinkArea::slotsThatFit(int cardSize) const {
  // Slot k fits while linkStart + kSpouseSlotSize * k - 1 <= cardSize.
  const int room = cardSize - linkStart + 1;
  // Room can be negative: a link start of 400 in 0 bytes gives -399, and -399 / 35 would be a
  // count of -11.
  if (room < cl::kSpouseSlotSize) return 0;
  return std::min(spouseCount, room / cl::kSpouseSlotSize);
}

bool spouseSlotFits(CardRun& run, const LinkArea& area, int k) {
  return spouseSlotFits(run.dialogue, run.cards.cardSize(), area, k);
}

bool spouseSlotFits(Dialogue& screen, int cardSize, const LinkArea& area, int k) {
  if (area.slotFits(k, cardSize)) return true;
  screen.beep();
  screen.showMessage("PROBLEM - SO MANY MARRIAGES THAT NEED TO MODIFY THIS PROGRAM");
  screen.pauseSeconds(4);
  return false;
}

}  // namespace gedconv
