#include "cardconv/card_reading.h"

#include <optional>

#include "cardconv/card_date.h"
#include "cardconv/card_layout.h"
#include "cardconv/parent_entries.h"
#include "platform/run_end.h"

namespace gedconv {

namespace cl = card_layout;

namespace {

// Reads the spouse slots of card n. Returns false when a slot does not fit
// in the card: the rest of the card is then passed over.
bool recordSpouseSlots(CardRun& run, int64_t n, const LinkArea& area, int16_t personNumber,
                       bool male) {
  CardFile& cards = run.cards;
  for (int k = 1; k <= area.spouseCount; ++k) {
    if (!spouseSlotFits(run, area, k)) return false;
    int slot = area.spouseSlot(k);
    int16_t spouse = cards.number(n, slot + cl::kSlotSpouse);
    int16_t husband = male ? personNumber : spouse;
    int16_t wife = male ? spouse : personNumber;
    FoundMarriage found = findOrAddMarriage(run, husband, wife);
    // The first slot that names a marriage gives it its date and place, also
    // when the marriage was first met through a child's parent entries; the
    // end mark, found by the pair (0, 0), takes nothing.
    if (found.marriage < run.tables.nextMarriage() &&
        !run.tables.hasSlotDetails(found.marriage)) {
      run.tables.setSlotDetails(found.marriage, readCardDate(cards, n, slot + cl::kSlotDate),
                                cards.text(n, slot + cl::kSlotPlace, cl::kPlaceWidth));
    }
  }
  return true;
}

}  // namespace

FoundMarriage findOrAddMarriage(CardRun& run, int16_t husband, int16_t wife) {
  MarriageTables& tables = run.tables;
  int m = tables.findMarriage(husband, wife, tables.nextMarriage());
  if (m != 0) return {m, false};
  if (tables.isFull()) {
    run.dialogue.showMessage("PROBLEM - TOO MANY MARRIAGES FOR THIS PROGRAM");
    fail(Failure::kSubscriptOutOfRange);
  }
  return {tables.addMarriage(husband, wife), true};
}

void readCards(CardRun& run) {
  CardFile& cards = run.cards;
  Dialogue& screen = run.dialogue;
  for (int64_t n = 1;; ++n) {
    screen.showMessage(n);
    if (cards.beginsPastEnd(n)) return;

    int16_t personNumber = cards.number(n, cl::kPersonNumber);
    CardFlag flag = readCardFlag(cards.byte(n, cl::kCardFlag));
    if (flag.kind != CardKind::kStart) continue;
    if (flag.sex == cl::kSexMale) {
      screen.showMessage("MALE");
    } else if (flag.sex == cl::kSexFemale) {
      screen.showMessage("FEMALE");
    } else {
      screen.showMessage("UNKNOWN SEX");
    }

    LinkArea area = readLinkArea(run, n);
    if (!recordSpouseSlots(run, n, area, personNumber, flag.sex == cl::kSexMale)) continue;

    std::optional<Parents> parents = walkParentEntries(run, n, area, ParentWalk::kReadingPass);
    if (!parents || (parents->father == 0 && parents->mother == 0)) continue;
    FoundMarriage family = findOrAddMarriage(run, parents->father, parents->mother);
    if (!run.tables.addChild(family.marriage, personNumber)) {
      screen.showMessage("OVER 20 KIDS IN FAMILY");
    }
  }
}

}  // namespace gedconv
