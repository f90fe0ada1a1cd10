#include "cardconv/card_reading.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "base/run_end.h"
#include "cardconv/card_layout.h"
#include "cardconv/parent_entries.h"
#include "common/dates.h"

namespace gedconv {

namespace cl = card_layout;

namespace {

// The two spouse bytes of a slot, as they lie.
uint16_t spouseBytes(const uint8_t* slot) {
  uint16_t bytes;
  std::memcpy(&bytes, slot + cl::kSlotSpouse, 2);
  return bytes;
}

// Reads the spouse slots of card n. Returns false when a slot does not fit
// in the card: the rest of the card is then passed over.
bool recordSpouseSlots(CardRun& run, int64_t n, const LinkArea& area, int16_t personNumber,
                       bool male) {
  CardFile& cards = run.cards;
  // The slots that fit are read from the card in one piece, before any of
  // them is taken: a card can hold 255 of them. They are looked at in place
  // where they lie in one block of the cache, else copied into `spare`,
  // which holds a whole card for when the card's other bytes are kept.
  const int fitting = area.slotsThatFit(cards.cardSize());
  std::array<uint8_t, CardFile::kMostCardBytes> spare;
  const size_t slotBytes = static_cast<size_t>(fitting) * cl::kSpouseSlotSize;
  const uint8_t* const slots =
      cards.lookAtSpouseSlots(n, area.spouseSlot(1), slotBytes, area.parentEntry(1), spare).data();
  const uint8_t* const end = slots + slotBytes;
  for (const uint8_t* slot = slots; slot < end; slot += cl::kSpouseSlotSize) {
    // A slot that names the same spouse as the slot before it finds the same
    // marriage, which has taken its date and place already: a run of them
    // (empty slots, mostly) is passed over at once, four slots at a time
    // while four are left.
    if (slot != slots) {
      const uint16_t before = spouseBytes(slot - cl::kSpouseSlotSize);
      constexpr ptrdiff_t kFour = 4 * cl::kSpouseSlotSize;
      while (end - slot >= kFour && spouseBytes(slot) == before &&
             spouseBytes(slot + cl::kSpouseSlotSize) == before &&
             spouseBytes(slot + 2 * cl::kSpouseSlotSize) == before &&
             spouseBytes(slot + 3 * cl::kSpouseSlotSize) == before) {
        slot += kFour;
      }
      while (slot < end && spouseBytes(slot) == before) slot += cl::kSpouseSlotSize;
      if (slot == end) break;
    }
    const int16_t spouse =
        readCardNumber(slot[cl::kSlotSpouse], slot[cl::kSlotSpouse + 1], cards.linkRule());
    const int16_t husband = male ? personNumber : spouse;
    const int16_t wife = male ? spouse : personNumber;
    FoundMarriage found = findOrAddMarriage(run, husband, wife);
    // The first slot that names a marriage gives it its date and place, also
    // when the marriage was first met through a child's parent entries; the
    // end mark, found by the pair (0, 0), takes nothing.
    if (found.marriage < run.tables.nextMarriage() && !run.tables.hasSlotDetails(found.marriage)) {
      // Taken from the slots read, not from the card again: going back to a
      // block the pass has left would keep it in the cache for good.
      namespace dl = card_date_layout;
      const uint8_t* date = slot + cl::kSlotDate;
      const std::string_view place(reinterpret_cast<const char*>(slot + cl::kSlotPlace),
                                   cl::kPlaceWidth);
      run.tables.setSlotDetails(
          found.marriage,
          decodeCardDate(date[dl::kDayByte], date[dl::kMonthYearByte], date[dl::kYearHighByte]),
          place);
    }
  }
  // The first slot that does not fit shows the problem.
  return fitting == area.spouseCount || spouseSlotFits(run, area, fitting + 1);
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

    const Parents parents = walkParentEntries(run, n, area, ParentWalk::kReadingPass);
    if (parents.father == 0 && parents.mother == 0) continue;
    FoundMarriage family = findOrAddMarriage(run, parents.father, parents.mother);
    if (!run.tables.addChild(family.marriage, personNumber)) {
      screen.showMessage("OVER 20 KIDS IN FAMILY");
    }
  }
}

}  // namespace gedconv
