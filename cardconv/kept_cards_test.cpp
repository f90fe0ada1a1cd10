#include "cardconv/kept_cards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "cardconv/card_layout.h"
#include "cardconv/card_variant.h"
#include "cardconv/testing/card_encoder.h"
#include "cardconv/testing/conversion_harness.h"

namespace gedconv {
namespace {

// A file of zeros as large as the byte cache and one byte more: the reader
// then has every way to give.
class LargeZeroFile : public InputFile {
 public:
  int64_t length() override { return ByteReader::kCacheBytes + 1; }
  void readAt(int64_t, std::span<uint8_t> out) override {
    std::fill(out.begin(), out.end(), uint8_t{0});
  }
};

TEST(KeptCards, FindsTheBytesOutsideTheHoleInsideTheCard) {
  LargeZeroFile file;
  ByteReader reader(file);
  KeptCards kept;
  // Card 3 of 100 bytes keeps bytes 0..19 and 70..99.
  uint8_t* room = kept.room(3, 100, 20, 70, reader);
  ASSERT_NE(room, nullptr);
  std::iota(room, room + 50, uint8_t{0});

  struct Case {
    const char* label;
    int64_t n, k;
    uint64_t size;
    int expected;  // the first byte found, -1: not kept
  };
  const Case cases[] = {
      {"the first byte", 3, 0, 1, 0},
      {"the whole head", 3, 0, 20, 0},
      {"the head's last byte", 3, 19, 1, 19},
      {"nothing, at the start", 3, 0, 0, 0},
      {"from the head into the hole", 3, 19, 2, -1},
      {"the hole's first byte", 3, 20, 1, -1},
      {"the hole's last byte", 3, 69, 1, -1},
      {"the whole tail", 3, 70, 30, 20},
      {"the card's last byte", 3, 99, 1, 49},
      {"from the tail past the card", 3, 99, 2, -1},
      {"past the card", 3, 100, 1, -1},
      {"before the card", 3, -1, 1, -1},
      {"the card before, never kept", 2, 0, 1, -1},
      {"the card after", 4, 0, 1, -1},
      {"card 0", 0, 0, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const uint8_t* found = kept.find(c.n, c.k, c.size, 100);
    if (c.expected < 0) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(*found, c.expected);
    }
  }
}

TEST(KeptCards, KeepsCardsInRisingOrderOnly) {
  LargeZeroFile file;
  ByteReader reader(file);
  KeptCards kept;
  ASSERT_NE(kept.room(5, 100, 10, 90, reader), nullptr);
  EXPECT_EQ(kept.room(5, 100, 10, 90, reader), nullptr);
  EXPECT_EQ(kept.room(4, 100, 10, 90, reader), nullptr);
  EXPECT_EQ(kept.room(0, 100, 10, 90, reader), nullptr);
  EXPECT_EQ(kept.room(KeptCards::kMostCards + 1, 100, 10, 90, reader), nullptr);
  EXPECT_NE(kept.room(KeptCards::kMostCards, 100, 10, 90, reader), nullptr);
}

TEST(KeptCards, TakesWaysOfTheCacheUpToHalfOfItThenKeepsNoMore) {
  LargeZeroFile file;
  ByteReader reader(file);
  KeptCards kept;
  // Cards that keep half of their 32766 bytes: 32 fit in a way.
  constexpr int64_t kCard = 32766;
  constexpr int64_t kKept = kCard / 2;
  const int64_t perWay = ByteReader::kWayBytes / kKept;
  const int64_t ways = ByteReader::kWays - KeptCards::kLeastCacheWays;
  std::vector<uint8_t*> rooms;
  for (int64_t n = 1; n <= perWay * ways; ++n) {
    uint8_t* room = kept.room(n, kCard, kKept, kCard, reader);
    ASSERT_NE(room, nullptr) << "card " << n;
    std::fill(room, room + kKept, static_cast<uint8_t>(n));
    rooms.push_back(room);
  }
  EXPECT_EQ(kept.room(perWay * ways + 1, kCard, kKept, kCard, reader), nullptr);
  // A smaller card does not fit either: no way is left to take.
  EXPECT_EQ(kept.room(perWay * ways + 2, 100, 10, 90, reader), nullptr);
  // The cache went on with the ways it kept, and gives no more.
  EXPECT_TRUE(reader.giveUpWay(KeptCards::kLeastCacheWays).empty());
  // No room overlapped another: every card still holds its own bytes.
  for (int64_t n = 1; n <= perWay * ways; ++n) {
    const uint8_t* found = kept.find(n, 0, kKept, kCard);
    ASSERT_EQ(found, rooms[static_cast<size_t>(n - 1)]);
    EXPECT_TRUE(
        std::all_of(found, found + kKept, [n](uint8_t b) { return b == static_cast<uint8_t>(n); }))
        << "card " << n;
  }
}

int countOf(const std::string& text, const std::string& what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// 240 couples on cards 1..480 whose 255 spouse slots all name the partner,
// their children on cards 481..520, notes on every card, some of them going
// on through continuation cards 521..530; on cards of `cardSize` bytes.
std::string families(int cardSize) {
  CardFileBuilder builder = CardFileBuilder::stirpex(cardSize);
  for (int n = 1; n <= 520; ++n) {
    const bool child = n > 480;
    PersonCard card = personCard(n % 2 == 1 ? 1 : 2, "SURNAME" + std::to_string(n) + ",GIVEN##");
    card.occupation = "FARMER";
    card.birth = {{n % 28 + 1, n % 12 + 1, 1800 + n % 100}, "TOWN" + std::to_string(n)};
    card.notes = "NOTE OF CARD " + std::to_string(n) + "\nA SECOND LINE " + std::string(90, 'X');
    if (n % 50 == 0) card.continuation = 521 + n / 50 % 10;
    if (child) {
      const int father = 2 * ((n - 481) % 240) + 1;
      card.parents = {{father}, {father + 1}};
    } else {
      const int partner = n % 2 == 1 ? n + 1 : n - 1;
      for (int k = 0; k < 255; ++k)
        card.spouses.push_back({partner, {k % 28 + 1, 6, 1880}, "PLACE"});
      const int father = n % 2 == 1 ? n : n - 1;
      if (father < 80) card.children = {481 + (father - 1) / 2};
    }
    builder.person(n, card);
  }
  for (int n = 521; n <= 530; ++n) {
    builder.continuation(n, {.next = 0, .notes = "MORE ON CARD " + std::to_string(n)});
  }
  return builder.bytes();
}

TEST(KeptCardsConversion, CardsKeptOrNotGiveTheSameGedcom) {
  // Cards of 17850 bytes: the slots are half of each, and the reading pass
  // keeps the other halves of the couples' cards while half the cache holds
  // them (464 of 480). Cards of 17900: the slots are less than half, and
  // nothing is kept. Both files are larger than the cache.
  constexpr int kSlotBytes = 255 * card_layout::kSpouseSlotSize;
  const std::string keptFile = families(2 * kSlotBytes);
  const std::string readFile = families(2 * kSlotBytes + 50);
  ASSERT_GT(static_cast<int64_t>(keptFile.size()), ByteReader::kCacheBytes);
  const ConversionResult kept =
      runConversion(stirpexVariant(), keptFile, straightAnswers(stirpexVariant()));
  const ConversionResult read =
      runConversion(stirpexVariant(), readFile, straightAnswers(stirpexVariant()));
  ASSERT_EQ(kept.exitCode, 0) << kept.screen.substr(kept.screen.size() -
                                                    std::min<size_t>(kept.screen.size(), 500));
  ASSERT_EQ(read.exitCode, 0);
  ASSERT_TRUE(kept.gedcom.has_value() && read.gedcom.has_value());
  EXPECT_EQ(countOf(*kept.gedcom, " INDI\r\n"), 520);
  EXPECT_EQ(countOf(*kept.gedcom, " FAM\r\n"), 240);
  // The notes of a kept card, of one beyond them and of a continuation.
  EXPECT_EQ(countOf(*kept.gedcom, "NOTE OF CARD 300\r\n"), 1);
  EXPECT_EQ(countOf(*kept.gedcom, "NOTE OF CARD 479\r\n"), 1);
  EXPECT_EQ(countOf(*kept.gedcom, "MORE ON CARD 527"), 1);
  EXPECT_TRUE(*kept.gedcom == *read.gedcom);
}

}  // namespace
}  // namespace gedconv
