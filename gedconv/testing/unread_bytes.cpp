/*
 * Walks a card file held in a string and overwrites chosen ranges of it, card by card. Which
 * ranges depends on the card itself: its flag gives the kind, and in a start card the name length
 * and the spouse count move or add fields. These bytes are therefore read before anything in their
 * card is filled. One Fill serves the whole file, so with a seed the bytes also depend on the
 * order of the calls.
 */
#include "gedconv/testing/unread_bytes.h"

#include <algorithm>
#include <random>

#include "cardconv/card_file.h"
#include "cardconv/card_layout.h"

namespace gedconv::test {

namespace cl = card_layout;

namespace {

class Fill {
 public:
  Fill(std::string& file, Filler filler) : file_(file), filler_(filler), random_(filler.seed) {}

  // Bytes [from, to) of the file, clipped to it.
  void range(int64_t from, int64_t to) {
    // A range that is empty or runs backwards after the clipping fills nothing, so callers need
    // not check their bounds.
    from = std::max<int64_t>(from, 0);
    to = std::min<int64_t>(to, static_cast<int64_t>(file_.size()));
    for (int64_t i = from; i < to; ++i) file_[static_cast<size_t>(i)] = next();
  }

 private:
  char next() {
    // The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes on
    // every platform.
    if (filler_.seed == 0) return static_cast<char>(filler_.constant);
    return static_cast<char>(random_() & 0xFF);
  }

  std::string& file_;
  Filler filler_;
  std::mt19937 random_;
};

uint8_t byteAt(const std::string& file, int64_t offset) {
  // Outside the file the byte reads as 0, which covers a last card that is cut short.
  if (offset < 0 || offset >= static_cast<int64_t>(file.size())) return 0;
  return static_cast<uint8_t>(file[static_cast<size_t>(offset)]);
}

}  // namespace

void fillUnreadCardBytes(std::string& file, const CardFileShape& shape, Filler filler) {
  Fill fill(file, filler);
  const int64_t card0 = shape.startOffset + cl::kPeopleCountWidth;
  if (shape.stirpex) {
    // The header fields the converter reads: the start offset, the card
    // size and the event counts.
    fill.range(cl::kHeaderStartOffsetWidth, cl::kHeaderCardSize);
    fill.range(cl::kHeaderCardSize + 2, cl::kHeaderEventCounts);
    // Stops at startOffset, so the people count that follows is kept.
    fill.range(cl::kHeaderEventCounts + cl::kHeaderEventCountsWidth, shape.startOffset);
  } else {
    fill.range(0, card0);
  }
  fill.range(card0, card0 + shape.cardSize);

  const int linkBase =
      shape.stirpex ? cl::kStirpexLinkStart + shape.structureOffset : cl::kCognataLinkStart;
  // Starts at card 1, as card 0 has just been filled whole.
  for (int64_t at = card0 + shape.cardSize; at < static_cast<int64_t>(file.size());
       at += shape.cardSize) {
    const int64_t end = at + shape.cardSize;
    // Offsets count from the card's start. The clip at its end keeps a long name from pushing a
    // range into the next card.
    auto card = [&](int64_t from, int64_t to) { fill.range(at + from, std::min(at + to, end)); };
    const CardFlag flag = readCardFlag(byteAt(file, at + cl::kCardFlag));
    if (flag.kind == CardKind::kDeleted) {
      card(0, cl::kCardFlag);
      card(cl::kCardFlag + 1, shape.cardSize);
      continue;
    }
    if (flag.kind == CardKind::kContinuation) {
      card(0, cl::kNextContinuation);
      card(cl::kCardFlag + 1, cl::kContinuationNotes);
      continue;
    }
    const int nameLength = byteAt(file, at + cl::kNameLength);
    const int spouses = byteAt(file, at + cl::kSpouseCount);
    const int burial = cl::kBurialAfterName + nameLength;
    // Burial and links lie behind the name, so each byte of name length shifts both by one.
    const int linkStart = nameLength + linkBase;
    card(cl::kCardFlag + 1, cl::kNameLength);
    card(cl::kNameLength + 1, cl::kOccupation);
    card(cl::kChildCount + 1, cl::kName);
    card(cl::kName + nameLength + 1, burial);
    for (int event : {int{cl::kBirth}, int{cl::kDeath}, burial})
      card(event, event + cl::kEventDate);
    card(burial + cl::kEventFieldWidth, linkStart);
    for (int k = 0; k < spouses; ++k) {
      const int slot = linkStart + cl::kSpouseSlotSize * k;
      // A slot that would not fit whole in the card ends the loop, whatever the spouse count says.
      if (slot + cl::kSpouseSlotSize > shape.cardSize) break;
      card(slot + cl::kSlotSpouse + 2, slot + cl::kSlotDate);
      card(slot + cl::kSlotPlace + cl::kPlaceWidth, slot + cl::kSpouseSlotSize);
    }
  }
}

}  // namespace gedconv::test
