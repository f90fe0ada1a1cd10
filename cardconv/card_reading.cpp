#include "cardconv/card_reading.h"

#include "cardconv/card_layout.h"
#include "common/dates.h"
#include "platform/run_end.h"

namespace gedconv {

namespace cl = card_layout;

namespace {

// Reads the parent entries of card n. Returns false when the card's parents
// are given up (a bad parent card in the Stirpex variant).
bool findParents(CardRun& run, int64_t n, const LinkArea& area, int16_t& father,
                 int16_t& mother) {
  CardFile& cards = run.cards;
  Dialogue& screen = run.dialogue;
  for (int k = 1; k <= area.parentCount; ++k) {
    int entry = area.parentEntry(k);
    int16_t parent = cards.number(n, entry + cl::kEntryNumber);
    if (cards.byte(n, entry + cl::kEntryType) != 0) {
      screen.showMessage("IGNOR THIS PARENT");
      continue;
    }
    CardFlag flag = readCardFlag(cards.byte(parent, cl::kCardFlag));
    if (flag.kind != CardKind::kStart) {
      std::string_view message = flag.kind == CardKind::kDeleted
                                     ? "PARENT CARD IS DELETED"
                                     : "PARENT IS NOT A START OF A CARD LINK";
      if (run.variant.stopsOnBadParent) {
        screen.showMessage(message);
        stopRun({});
      }
      screen.showMessage(message, "  xpz=", cards.cardPos(parent));
      screen.pauseSeconds(1);
      return false;
    }
    if (flag.sex == cl::kSexMale) {
      father = parent;
      screen.showMessage("FATHER");
    } else if (flag.sex == cl::kSexFemale) {
      mother = parent;
      screen.showMessage("MOTHER ");
    } else {
      screen.showMessage("UNKNOWN SEX");
    }
  }
  return true;
}

// Reads the spouse slots of card n. Returns false when a slot does not fit
// in the card: the rest of the card is then passed over.
bool recordSpouseSlots(CardRun& run, int64_t n, const LinkArea& area, int16_t personNumber,
                       bool male) {
  CardFile& cards = run.cards;
  Dialogue& screen = run.dialogue;
  for (int k = 1; k <= area.spouseCount; ++k) {
    int slot = area.spouseSlot(k);
    if (slot + cl::kSpouseSlotSize - 1 > cards.cardSize()) {
      screen.beep();
      screen.showMessage("PROBLEM - SO MANY MARRIAGES THAT NEED TO MODIFY THIS PROGRAM");
      screen.pauseSeconds(4);
      return false;
    }
    int16_t spouse = cards.number(n, slot + cl::kSlotSpouse);
    int16_t husband = male ? personNumber : spouse;
    int16_t wife = male ? spouse : personNumber;
    FoundMarriage found = findOrAddMarriage(run, husband, wife);
    // The first slot that names a marriage gives it its date and place, also
    // when the marriage was first met through a child's parent entries; the
    // end mark, found by the pair (0, 0), takes nothing.
    if (found.marriage < run.tables.nextMarriage() &&
        !run.tables.hasSlotDetails(found.marriage)) {
      std::string date = decodeCardDate(cards.byte(n, slot + cl::kSlotDate),
                                        cards.byte(n, slot + cl::kSlotDate + 1),
                                        cards.byte(n, slot + cl::kSlotDate + 2));
      run.tables.setSlotDetails(found.marriage, date,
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
    if (area.parentCount == 0) continue;

    int16_t father = 0;
    int16_t mother = 0;
    if (!findParents(run, n, area, father, mother)) continue;
    if (father == 0 && mother == 0) continue;
    FoundMarriage parents = findOrAddMarriage(run, father, mother);
    if (!run.tables.addChild(parents.marriage, personNumber)) {
      screen.showMessage("OVER 20 KIDS IN FAMILY");
    }
  }
}

}  // namespace gedconv
