/*
 * Builds the bytes of a card file in memory. Each call that describes a card encodes it at once
 * into a zero-filled buffer of one card size and keeps it in a map by card number, while header
 * values and file patches are held back. bytes() then lays down header, cards and patches in that
 * order, so a later layer overwrites an earlier one. It changes nothing in the builder, so more
 * cards can be added and the file taken again.
 */
#include "cardconv/testing/card_encoder.h"

#include <algorithm>
#include <stdexcept>

#include "cardconv/card_layout.h"
#include "common/card_date_layout.h"

namespace gedconv {

namespace cl = card_layout;
namespace dl = card_date_layout;

namespace {

// A card's bytes; writes past its end are dropped, as they cannot be stored.
class CardBytes {
 public:
  // A negative size is taken as 0, which gives an empty card on which each put is dropped.
  explicit CardBytes(int size) : bytes_(static_cast<size_t>(std::max(size, 0)), '\0') {}
  void put(int64_t offset, int value) {
    if (offset >= 0 && offset < static_cast<int64_t>(bytes_.size())) {
      bytes_[static_cast<size_t>(offset)] = static_cast<char>(value & 0xFF);
    }
  }
  // Low byte first: 300 is stored as 44, 1. Bits above the sixteenth are lost, so 65536 is stored
  // as 0.
  void putNumber(int64_t offset, int value) {
    put(offset, value & 0xFF);
    put(offset + 1, (value >> 8) & 0xFF);
  }
  void putText(int64_t offset, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) put(offset + static_cast<int64_t>(i), text[i]);
  }
  // Blank-filled to `width`; a longer text is cut.
  void putField(int64_t offset, const std::string& text, int width) {
    // Cut first, then filled: resize with a blank only has to lengthen the text here, so exactly
    // `width` bytes are written.
    std::string field = text.substr(0, static_cast<size_t>(width));
    field.resize(static_cast<size_t>(width), ' ');
    putText(offset, field);
  }
  // 12 March 1850 becomes 96, 163, 115: 12 * 8; month 3 plus 16 times 10, the rest of 1850 / 16;
  // and the quotient 115. Year 4095 is the highest whose quotient, 255, still fits its byte.
  void putDate(int64_t offset, const CardDate& date) {
    put(offset + dl::kDayByte, date.day * dl::kDayScale);
    put(offset + dl::kMonthYearByte,
        (date.month & dl::kMonthMask) | (date.year % dl::kYearLowScale) * dl::kYearLowScale);
    put(offset + dl::kYearHighByte, date.year / dl::kYearHighScale);
  }
  void putEvent(int64_t offset, const CardEvent& event) {
    putDate(offset + cl::kEventDate, event.date);
    // An event with no place keeps zero bytes there, as an unused field does.
    if (!event.place.empty()) putField(offset + cl::kEventPlace, event.place, cl::kPlaceWidth);
  }
  // Moves the buffer out, so this must be the last call on the object.
  std::string take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

}  // namespace

CardFileBuilder::CardFileBuilder(bool stirpex, int cardSize, int startOffset, int structureOffset)
    : stirpex_(stirpex),
      cardSize_(cardSize),
      startOffset_(startOffset),
      structureOffset_(structureOffset) {}

CardFileBuilder CardFileBuilder::stirpex(int cardSize, int startOffset, int structureOffset) {
  // The people count goes to startOffset and the byte after it, with card 0 right behind, so a
  // smaller value would let them overwrite header bytes.
  if (startOffset < cl::kHeaderSize) {
    throw std::invalid_argument("the cards must start after the Stirpex header");
  }
  return CardFileBuilder(true, cardSize, startOffset, structureOffset);
}

CardFileBuilder CardFileBuilder::cognata() {
  // The start offset is worked back from the fixed card base, so that cardOffset() serves both
  // layouts with one formula.
  return CardFileBuilder(false, cl::kCognataCardSize,
                         cl::kCognataCardBase - cl::kCardBaseAfterStartOffset, 0);
}

// With the Stirpex defaults card 0 is at 1024 + 3 - 1 = 1026 and card 1 at 1538. The sum is made
// in 64 bits, so a high card number does not overflow an int.
int64_t CardFileBuilder::cardOffset(int n) const {
  // Card 0 begins at the 1-based position startOffset + 3 in both layouts,
  // which is the 0-based offset one less (Cognata: 610).
  return int64_t{startOffset_} + cl::kCardBaseAfterStartOffset - 1 + int64_t{cardSize_} * n;
}

std::string CardFileBuilder::encode(const PersonCard& card) const {
  CardBytes bytes(cardSize_);
  // One less than the stored text, and 0 for an empty name as well as for a single byte. The
  // burial and all that follows it are placed relative to this value: a name of 10 bytes moves
  // them 9 bytes on.
  int nameLength = std::max<int>(0, static_cast<int>(card.name.size()) - 1);
  // The structure offset moves the link area of Stirpex cards alone; the burial stays where the
  // name puts it.
  int base = stirpex_ ? cl::kStirpexLinkStart + structureOffset_ : cl::kCognataLinkStart;
  int linkStart = nameLength + base;

  bytes.putNumber(cl::kPersonNumber, card.personNumber.value_or(0));
  bytes.putNumber(cl::kContinuationCard, card.continuation);
  bytes.put(cl::kCardFlag, card.flag);
  bytes.put(cl::kNameLength, nameLength);
  if (!card.occupation.empty()) {
    bytes.putField(cl::kOccupation, card.occupation, cl::kOccupationWidth);
  }
  bytes.putEvent(cl::kBirth, card.birth);
  bytes.putEvent(cl::kDeath, card.death);
  // Each count takes one byte, of which put() keeps the low eight bits, while the loops below
  // write every entry of the lists.
  bytes.put(cl::kSpouseCount, static_cast<int>(card.spouses.size()));
  bytes.put(cl::kParentCount, static_cast<int>(card.parents.size()));
  bytes.put(cl::kChildCount, static_cast<int>(card.children.size()));
  bytes.putText(cl::kName, card.name);
  bytes.putEvent(cl::kBurialAfterName + nameLength, card.burial);

  // From here `at` runs through spouses, parents, children and notes without gaps. The order
  // matters, as each area starts where the one before it ends.
  int at = linkStart;
  for (const SpouseSlotSpec& slot : card.spouses) {
    bytes.putNumber(at + cl::kSlotSpouse, slot.spouse);
    bytes.putDate(at + cl::kSlotDate, slot.date);
    // Unlike the place of an event, an empty place here is written as blanks, not left as zero
    // bytes.
    bytes.putField(at + cl::kSlotPlace, slot.place, cl::kPlaceWidth);
    at += cl::kSpouseSlotSize;
  }
  for (const ParentEntrySpec& parent : card.parents) {
    bytes.putNumber(at + cl::kEntryNumber, parent.number);
    bytes.put(at + cl::kEntryType, parent.type);
    at += cl::kEntrySize;
  }
  for (int child : card.children) {
    bytes.putNumber(at + cl::kEntryNumber, child);
    at += cl::kEntrySize;
  }
  // Notes that reach past the card are cut at its end by put(); they do not run on into a
  // continuation card.
  bytes.putText(at, card.notes);
  // Last, so that a patch can overwrite any byte set above, counts and name length included.
  // Offsets outside the card have no effect.
  for (auto [offset, value] : card.patches) bytes.put(offset, value);
  return bytes.take();
}

std::string CardFileBuilder::encode(const ContinuationCard& card) const {
  CardBytes bytes(cardSize_);
  bytes.putNumber(cl::kNextContinuation, card.next);
  bytes.put(cl::kCardFlag, card.flag);
  bytes.putText(cl::kContinuationNotes, card.notes);
  return bytes.take();
}

CardFileBuilder& CardFileBuilder::person(int n, PersonCard card) {
  // Tests for a missing number, not for 0, so a card can be given the stored number 0 on purpose.
  if (!card.personNumber) card.personNumber = n;
  cards_[n] = encode(card);
  return *this;
}

CardFileBuilder& CardFileBuilder::continuation(int n, ContinuationCard card) {
  cards_[n] = encode(card);
  return *this;
}

CardFileBuilder& CardFileBuilder::deleted(int n, int flag) {
  CardBytes bytes(cardSize_);
  bytes.put(cl::kCardFlag, flag);
  cards_[n] = bytes.take();
  return *this;
}

CardFileBuilder& CardFileBuilder::peopleCount(int count) {
  peopleCount_ = count;
  return *this;
}

CardFileBuilder& CardFileBuilder::eventCounts(std::array<int, 6> counts) {
  eventCounts_ = counts;
  return *this;
}

// Kept until bytes() runs, so a patch still holds when its card is replaced later. Of two patches
// for one offset the later wins.
CardFileBuilder& CardFileBuilder::patchFile(int64_t offset, int value) {
  filePatches_.emplace_back(offset, value);
  return *this;
}

std::string CardFileBuilder::bytes() const {
  int highest = cards_.empty() ? 0 : cards_.rbegin()->first;
  // The file ends where the card after the highest would begin. With cards 1 and 3 of 512 bytes it
  // is cardOffset(4) = 3074 bytes long, and cards 0 and 2 are all zero bytes. Without cards it
  // ends just before card 0.
  int64_t length = cards_.empty() ? cardOffset(0) : cardOffset(highest + 1);
  std::string file(static_cast<size_t>(std::max<int64_t>(length, 0)), '\0');
  auto put = [&](int64_t offset, int value) {
    // An offset past the end lengthens the file, with zero bytes in the gap; a negative one is
    // dropped. This is how a file patch can add bytes behind the last card.
    if (offset >= static_cast<int64_t>(file.size())) file.resize(static_cast<size_t>(offset) + 1);
    if (offset >= 0) file[static_cast<size_t>(offset)] = static_cast<char>(value & 0xFF);
  };

  if (stirpex_) {
    for (int i = 0; i < cl::kHeaderStartOffsetWidth; ++i) {
      put(cl::kHeaderStartOffset + i, startOffset_ >> (8 * i));
    }
    put(cl::kHeaderCardSize, cardSize_);
    put(cl::kHeaderCardSize + 1, cardSize_ >> 8);
    for (int i = 0; i < cl::kHeaderEventCountsWidth; ++i) {
      put(cl::kHeaderEventCounts + i, eventCounts_[static_cast<size_t>(i)]);
    }
    // A negative count, such as the initial -1, stands for not stated; a stated 0 is written as 0.
    int people = peopleCount_ >= 0 ? peopleCount_ : highest;
    put(startOffset_, people);
    put(int64_t{startOffset_} + 1, people >> 8);
  }
  for (const auto& [n, bytes] : cards_) {
    int64_t at = cardOffset(n);
    for (size_t i = 0; i < bytes.size(); ++i) put(at + static_cast<int64_t>(i), bytes[i]);
  }
  for (auto [offset, value] : filePatches_) put(offset, value);
  return file;
}

PersonCard personCard(int flag, std::string name) {
  PersonCard card;
  card.flag = flag;
  card.name = std::move(name);
  return card;
}

}  // namespace gedconv
