#include "cardconv/card_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "cardconv/card_layout.h"
#include "platform/testing/memory_file_system.h"

namespace gedconv {
namespace {

TEST(ReadCardNumberTest, DecodesLinkBytesByEachRule) {
  struct Case {
    const char* label;
    uint8_t low, high;
    int16_t stirpex, cognata;
  };
  const Case cases[] = {
      {"low byte first", 0x34, 0x12, 4660, 4660},
      {"highest Stirpex link", 0xFF, 0x1E, 7935, 7935},
      {"Stirpex high byte 31 is no link", 0x00, 0x1F, 0, 7936},
      {"all ones", 0xFF, 0xFF, 0, -1},
      {"Cognata high bit makes it negative", 0x00, 0x80, 0, -32768},
      {"zero", 0x00, 0x00, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(readCardNumber(c.low, c.high, LinkRule::kStirpex), c.stirpex);
    EXPECT_EQ(readCardNumber(c.low, c.high, LinkRule::kCognata), c.cognata);
  }
}

TEST(ReadCardFlagTest, ReducesTheFlagInTheCardProgramsOrder) {
  struct Case {
    int flag;
    CardKind kind;
    char sex;
  };
  const Case cases[] = {
      {0, CardKind::kStart, ' '},        {1, CardKind::kStart, 'M'},
      {2, CardKind::kStart, 'F'},        {3, CardKind::kStart, ' '},
      {4, CardKind::kStart, ' '},        {5, CardKind::kStart, 'M'},
      {6, CardKind::kStart, 'F'},        {7, CardKind::kStart, ' '},
      {8, CardKind::kContinuation, ' '}, {15, CardKind::kContinuation, ' '},
      {16, CardKind::kDeleted, ' '},     {31, CardKind::kDeleted, ' '},
      {33, CardKind::kStart, 'M'},       {0x25, CardKind::kStart, 'M'},
      {0x38, CardKind::kDeleted, ' '},   {48, CardKind::kDeleted, ' '},
      {63, CardKind::kDeleted, ' '},     {200, CardKind::kContinuation, ' '},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("flag " + std::to_string(c.flag));
    CardFlag flag = readCardFlag(static_cast<uint8_t>(c.flag));
    EXPECT_EQ(flag.kind, c.kind);
    if (c.kind == CardKind::kStart) {
      EXPECT_EQ(sexCode(flag.sex), c.sex);
    }
  }
}

class CardFileTest : public ::testing::Test {
 protected:
  // Ten bytes 1..10; cards of 4 bytes with card 0 at position `base`.
  CardFile& cardsAt(int16_t base) {
    files_.addFile("C.CRD", std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a", 10));
    input_ = files_.openInput("C.CRD");
    reader_ = std::make_unique<ByteReader>(*input_);
    cards_ = std::make_unique<CardFile>(*reader_, LinkRule::kCognata);
    cards_->setGeometry(4, base);
    return *cards_;
  }

 private:
  MemoryFileSystem files_;
  std::unique_ptr<InputFile> input_;
  std::unique_ptr<ByteReader> reader_;
  std::unique_ptr<CardFile> cards_;
};

TEST_F(CardFileTest, ReadsCardBytesByPositionWithZerosBeyondTheEnd) {
  CardFile& cards = cardsAt(1);
  EXPECT_EQ(cards.cardPos(1), 5);
  EXPECT_EQ(cards.byte(1, 0), 5);
  EXPECT_EQ(cards.byte(2, 1), 10);
  EXPECT_EQ(cards.byte(2, 2), 0);  // position 11, one past the end
  EXPECT_EQ(cards.number(1, 1), 0x0706);
  CardText spare;
  EXPECT_EQ(cards.look(2, 0, 4, spare), std::string("\x09\x0a\0\0", 4));
  // A card whose byte 0 is the last byte of the file is still in it.
  cards.setGeometry(3, 1);
  EXPECT_FALSE(cards.beginsPastEnd(3));  // position 10
  EXPECT_TRUE(cards.beginsPastEnd(4));   // position 13
}

TEST_F(CardFileTest, TextHoldsUpToTheLongestFieldAndCutsBeyondIt) {
  CardFile& cards = cardsAt(1);
  struct Case {
    const char* label;
    int64_t n;
    int64_t k;
    int width;
    std::string bytes;
  };
  const Case cases[] = {
      {"no bytes", 1, 0, 0, ""},
      {"one byte", 1, 2, 1, "\x07"},
      {"into the end of the file", 1, 2, 6, std::string("\x07\x08\x09\x0a\0\0", 6)},
      {"the longest field", 1, 0, CardText::kCapacity,
       "\x05\x06\x07\x08\x09\x0a" + std::string(CardText::kCapacity - 6, '\0')},
      {"beyond the longest field", 1, 0, CardText::kCapacity + 1,
       "\x05\x06\x07\x08\x09\x0a" + std::string(CardText::kCapacity - 6, '\0')},
      {"a card before the file", -1, 0, 4, std::string(4, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CardText spare;
    EXPECT_EQ(cards.look(c.n, c.k, c.width, spare), c.bytes);
  }
}

TEST_F(CardFileTest, CardStartingBeforeTheFileReadsAsZerosInFull) {
  CardFile& cards = cardsAt(1);
  EXPECT_EQ(cards.cardPos(-1), -3);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    // Bytes 4..7 of card -1 would lie at positions 1..4, inside the file.
    EXPECT_EQ(cards.byte(-1, k), 0);
  }
  EXPECT_EQ(cards.number(-1, 4), 0);
  // Position 1 exactly is the first byte of the file.
  EXPECT_EQ(cardsAt(-3).byte(1, 0), 1);
}

TEST_F(CardFileTest, FlagsKeptOnceReadFollowTheGeometry) {
  // Card size 2, base 1: the flag byte (offset 4) of card n is at 2n + 5.
  CardFile& cards = cardsAt(1);
  cards.setGeometry(2, 1);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(cards.byte(0, card_layout::kCardFlag), 5);
    EXPECT_EQ(cards.byte(2, card_layout::kCardFlag), 9);
    EXPECT_EQ(cards.byte(3, card_layout::kCardFlag), 0);  // position 11
  }
  // Card size 3: the same card numbers now have other flags.
  cards.setGeometry(3, 1);
  EXPECT_EQ(cards.byte(0, card_layout::kCardFlag), 5);
  EXPECT_EQ(cards.byte(1, card_layout::kCardFlag), 8);
  EXPECT_EQ(cards.byte(2, card_layout::kCardFlag), 0);
  // Card numbers beyond what a link can name are read as any byte.
  cards.setGeometry(0, 1);
  EXPECT_EQ(cards.byte(40000, card_layout::kCardFlag), 5);
  EXPECT_EQ(cards.byte(-40000, card_layout::kCardFlag), 5);
}

TEST_F(CardFileTest, KeptFlagsAreTheFileBytesInEveryGeometry) {
  CardFile& cards = cardsAt(1);
  struct Geometry {
    int16_t size, base;
  };
  // Cards that begin before the file, inside it and after it; negative card
  // numbers inside it.
  const Geometry geometries[] = {{4, 1}, {1, 1}, {3, -5}, {2, 8}, {7, 20}, {1, 11}, {5, 30000}};
  for (const Geometry& g : geometries) {
    cards.setGeometry(g.size, g.base);
    for (int round = 0; round < 2; ++round) {
      for (int64_t n = -12; n <= 12; ++n) {
        SCOPED_TRACE(::testing::Message()
                     << "size " << g.size << ", base " << g.base << ", card " << n);
        const int64_t start = int64_t{g.size} * n + g.base;
        const int64_t flagAt = start + card_layout::kCardFlag;  // 1-based
        const int expected = start < 1 || flagAt > 10 ? 0 : static_cast<int>(flagAt);
        EXPECT_EQ(cards.byte(n, card_layout::kCardFlag), expected);
      }
    }
  }
}

TEST_F(CardFileTest, LookGivesTheBytesThatByteGives) {
  CardFile& cards = cardsAt(1);
  for (int64_t n : {-1, 0, 1, 2, 3}) {
    for (int64_t k : {-2, 0, 3}) {
      for (int width : {0, 1, 6, CardText::kCapacity + 1}) {
        SCOPED_TRACE(::testing::Message() << "card " << n << " from " << k << ", width " << width);
        const size_t size = static_cast<size_t>(std::min(width, CardText::kCapacity));
        std::string bytes;
        for (size_t i = 0; i < size; ++i) {
          bytes += static_cast<char>(cards.byte(n, k + static_cast<int64_t>(i)));
        }
        std::vector<uint8_t> spare(size, 0xEE);
        const std::span<const uint8_t> looked = cards.look(n, k, spare);
        EXPECT_EQ(std::string(looked.begin(), looked.end()), bytes);
        CardText spareText;
        EXPECT_EQ(cards.look(n, k, width, spareText), bytes);
      }
    }
  }
}

// A card file in memory whose bytes tell their position, never 0, counting
// the blocks read from it.
class PatternedCardFile : public InputFile {
 public:
  explicit PatternedCardFile(int64_t length) : length_(length) {}
  static uint8_t byteAt(int64_t offset) {
    return static_cast<uint8_t>(1 + (offset * 7 + offset / 251) % 255);
  }

  int64_t length() override { return length_; }
  void readAt(int64_t offset, std::span<uint8_t> out) override {
    ++reads;
    for (size_t i = 0; i < out.size(); ++i) {
      const int64_t at = offset + static_cast<int64_t>(i);
      out[i] = at >= 0 && at < length_ ? byteAt(at) : 0;
    }
  }
  int reads = 0;

 private:
  int64_t length_;
};

TEST(CardFileKeeping, CardsMostlySlotsAreKeptByTheReadingPassAndGiveTheFileBytes) {
  // Cards of 17850 bytes whose slots, bytes 400 .. 9324, are half of them,
  // in a file larger than the byte cache: the reading pass keeps the other
  // halves, as many as half the cache holds.
  constexpr int16_t kCard = 17850;
  constexpr int64_t kSlots = 400;
  constexpr int64_t kSlotsEnd = kSlots + 255 * card_layout::kSpouseSlotSize;
  constexpr int64_t kCards = 520;
  const int64_t length = kCard * kCards + 100;  // card 520 ends inside the file
  ASSERT_GT(length, ByteReader::kCacheBytes);
  PatternedCardFile file(length);
  ByteReader reader(file);
  CardFile cards(reader, LinkRule::kStirpex);
  cards.setGeometry(kCard, 1);
  auto fileByte = [&](int64_t n, int64_t k) {
    const int64_t offset = cards.cardPos(n) - 1 + k;
    return offset < length ? PatternedCardFile::byteAt(offset) : uint8_t{0};
  };

  // The reading pass: the slots as they lie in the file, card after card.
  std::vector<uint8_t> spare(CardFile::kMostCardBytes);
  for (int64_t n = 0; n <= kCards; ++n) {
    // Card 0, which the reading pass never reads, and card 2, whose slots
    // are less than half of it, are not kept.
    const int64_t slotsEnd = n == 2 ? kSlots + 35 : kSlotsEnd;
    const size_t size = static_cast<size_t>(slotsEnd - kSlots);
    const std::span<const uint8_t> slots =
        cards.lookAtSpouseSlots(n, kSlots, size, slotsEnd, spare);
    ASSERT_EQ(slots.size(), size);
    for (size_t i = 0; i < size; ++i)
      ASSERT_EQ(slots[i], fileByte(n, kSlots + static_cast<int64_t>(i))) << n;
  }

  // Half the cache holds 58 cards' halves in each of its 8 ways: cards 1
  // and 3 on are kept up to the 464th.
  const int64_t lastKept = 1 + (ByteReader::kWays - KeptCards::kLeastCacheWays) *
                                   (ByteReader::kWayBytes / (kCard - (kSlotsEnd - kSlots)));
  const int readsAfterThePass = file.reads;
  // Kept cards give their bytes outside the slots with no read, as the file
  // holds them; the slots and what lies past a card come from the file.
  for (int64_t n = 1; n <= lastKept; ++n) {
    if (n == 2) continue;
    for (int64_t k : {int64_t{0}, int64_t{6}, kSlots - 1, kSlotsEnd, int64_t{kCard} - 1}) {
      ASSERT_EQ(cards.byte(n, k), fileByte(n, k)) << "card " << n << " byte " << k;
    }
    std::vector<uint8_t> head(static_cast<size_t>(kSlots));
    const std::span<const uint8_t> looked = cards.look(n, 0, head);
    ASSERT_NE(looked.data(), head.data()) << "card " << n << ": not kept";
  }
  EXPECT_EQ(file.reads, readsAfterThePass);
  for (int64_t n : {int64_t{1}, int64_t{2}, lastKept, lastKept + 1, kCards}) {
    for (int64_t k = -2; k < kCard + 40; ++k) {
      ASSERT_EQ(cards.byte(n, k), fileByte(n, k)) << "card " << n << " byte " << k;
    }
    for (size_t width : {1, 20, 400}) {
      std::vector<uint8_t> bytes(width);
      for (int64_t k = -2; k < kCard + 40; k += 13) {
        const std::span<const uint8_t> looked = cards.look(n, k, bytes);
        for (size_t i = 0; i < width; ++i) {
          ASSERT_EQ(looked[i], fileByte(n, k + static_cast<int64_t>(i)))
              << "card " << n << " from " << k;
        }
      }
    }
  }
  // Card 2 and the cards after the last kept one are read from the file.
  EXPECT_GT(file.reads, readsAfterThePass);
}

}  // namespace
}  // namespace gedconv
