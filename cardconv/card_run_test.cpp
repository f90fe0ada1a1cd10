// The link area of a card: where its slots, entries and notes begin, and
// which spouse slots fit in the card.
#include "cardconv/card_run.h"

#include <gtest/gtest.h>

#include "cardconv/card_layout.h"
#include "cardconv/card_variant.h"
#include "cardconv/testing/pass_fixture.h"

namespace gedconv {
namespace {

namespace cl = card_layout;

TEST(LinkArea, SlotsThenParentsThenChildrenThenNotes) {
  const LinkArea area{4, 2, 3, 1, 400};
  EXPECT_EQ(area.spouseSlot(1), 400);
  EXPECT_EQ(area.spouseSlot(2), 400 + cl::kSpouseSlotSize);
  EXPECT_EQ(area.parentEntry(1), 400 + 2 * cl::kSpouseSlotSize);
  EXPECT_EQ(area.parentEntry(3), 400 + 2 * cl::kSpouseSlotSize + 2 * cl::kEntrySize);
  EXPECT_EQ(area.childEntry(1), 400 + 2 * cl::kSpouseSlotSize + 3 * cl::kEntrySize);
  EXPECT_EQ(area.noteStart(), 400 + 2 * cl::kSpouseSlotSize + 4 * cl::kEntrySize);
}

TEST(LinkArea, ASlotFitsWhileItsLastByteIsNotBeyondTheCardSize) {
  struct Case {
    int linkStart;
    int k;
    int cardSize;
    bool fits;
  };
  const int last = cl::kSpouseSlotSize - 1;  // from a slot's first byte to its last
  const Case cases[] = {
      {0, 1, last, true},
      {0, 1, last - 1, false},
      {400, 3, 400 + 2 * cl::kSpouseSlotSize + last, true},
      {400, 3, 400 + 2 * cl::kSpouseSlotSize + last - 1, false},
      {400, 2, 400 + 2 * cl::kSpouseSlotSize + last - 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "slot " << c.k << " from " << c.linkStart << " in " << c.cardSize << " bytes");
    const LinkArea area{0, c.k, 0, 0, c.linkStart};
    EXPECT_EQ(area.slotFits(c.k, c.cardSize), c.fits);
  }
}

TEST(LinkArea, SlotsThatFitAreCountedUpToTheFirstThatDoesNot) {
  struct Case {
    int spouseCount;
    int linkStart;
    int cardSize;
    int fitting;
  };
  const int slot = cl::kSpouseSlotSize;
  const Case cases[] = {
      {0, 400, 1000, 0},                // no slots
      {3, 400, 400 + 3 * slot - 1, 3},  // the last slot ends on the last byte
      {3, 400, 400 + 3 * slot - 2, 2},  // one byte short
      {3, 400, 400 + slot - 2, 0},      // not even the first
      {3, 400, 399, 0},                 // the link area begins past the card
      {3, 400, 0, 0},                   // far past it
      {255, 238, 32767, 255},           // the most slots a card can count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.spouseCount << " slots from " << c.linkStart << " in "
                                      << c.cardSize << " bytes");
    const LinkArea area{0, c.spouseCount, 0, 0, c.linkStart};
    EXPECT_EQ(area.slotsThatFit(c.cardSize), c.fitting);
    // The count agrees with the test of each slot.
    for (int k = 1; k <= c.spouseCount; ++k)
      EXPECT_EQ(area.slotFits(k, c.cardSize), k <= c.fitting);
  }
}

TEST(SpouseSlotFits, ASlotPastTheCardIsShownWithTheBellAndAPause) {
  PassFixture fixture(cognataVariant(), "");
  // A Cognata card has 505 bytes: from 400, slot 3 ends at 504, slot 4 beyond.
  const LinkArea area{0, 4, 0, 0, 400};
  EXPECT_TRUE(spouseSlotFits(fixture.run(), area, 3));
  EXPECT_EQ(fixture.screen(), "");
  EXPECT_FALSE(spouseSlotFits(fixture.run(), area, 4));
  EXPECT_EQ(fixture.screen(), "\aPROBLEM - SO MANY MARRIAGES THAT NEED TO MODIFY THIS PROGRAM\n");
  EXPECT_EQ(fixture.pauses(), std::vector<int>{4});
}

}  // namespace
}  // namespace gedconv
