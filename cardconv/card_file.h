// Card access: the card file read by card number and card offset through
// the byte cache, with the variant's link rule. Nothing here ever reads
// outside the file.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "cardconv/byte_reader.h"
#include "cardconv/card_layout.h"
#include "cardconv/card_variant.h"
#include "cardconv/kept_cards.h"

namespace gedconv {

// These run for every link and card flag of every pass: inline.

// A card number from its two link bytes, low byte first, by `rule`.
inline int16_t readCardNumber(uint8_t low, uint8_t high, LinkRule rule) {
  if (rule == LinkRule::kStirpex) {
    if (high > card_layout::kStirpexHighestHighByte) return 0;
    return static_cast<int16_t>(high * 256 + low);
  }
  return static_cast<int16_t>(static_cast<uint16_t>(high * 256 + low));
}

// What a card flag says, read in the card programs' order.
enum class CardKind { kDeleted, kContinuation, kStart };
struct CardFlag {
  CardKind kind;
  int sex;  // for a start card: 1 male, 2 female, 0 or 3 not recorded
};
inline CardFlag readCardFlag(uint8_t flag) {
  namespace cl = card_layout;
  int f = flag % cl::kFlagModulus;
  if (f >= cl::kFlagDeleted) return {CardKind::kDeleted, 0};
  if (f >= cl::kFlagContinuation) return {CardKind::kContinuation, 0};
  if (f >= cl::kFlagIgnored) f -= cl::kFlagIgnored;
  return {CardKind::kStart, f};
}
// "M", "F" or one blank.
inline char sexCode(int sex) {
  if (sex == card_layout::kSexMale) return 'M';
  if (sex == card_layout::kSexFemale) return 'F';
  return ' ';
}

// Room for the text of one card field of up to kCapacity bytes (no heap),
// for when the field cannot be looked at in place (CardFile::look).
class CardText {
 public:
  // The longest field: a name of up to 255 + 1 bytes.
  static constexpr int kCapacity = 256;

 private:
  friend class CardFile;
  std::array<char, kCapacity> bytes_;
};

class CardFile {
 public:
  // `reader` must outlive the card file. The geometry is set before the
  // first card is read (setGeometry).
  CardFile(ByteReader& reader, LinkRule rule);

  void setGeometry(int16_t cardSize, int16_t cardBase);
  int16_t cardSize() const { return cardSize_; }
  int16_t cardBase() const { return cardBase_; }

  // Length of the card file in bytes.
  int64_t length() const { return reader_.length(); }
  // The byte at 1-based file position `position` (0 outside the file).
  uint8_t fileByte(int64_t position) { return reader_.at(position - 1); }
  // 1-based file position of byte 0 of card n: cardSize * n + cardBase.
  int64_t cardPos(int64_t n) const { return int64_t{cardSize_} * n + cardBase_; }
  // The card passes end at the first card that begins beyond the file.
  bool beginsPastEnd(int64_t n) const { return cardPos(n) > length(); }

  // Byte k of card n. A card that begins before position 1 (a damaged
  // link) reads as zero bytes in full; bytes beyond the file read as 0.
  uint8_t byte(int64_t n, int64_t k) {
    const int64_t start = cardPos(n);
    // A card that starts before the file is a damaged link, not a card whose
    // tail happens to overlap the first bytes of the file.
    if (start < 1) return 0;
    // k is a constant at nearly every call, so this test costs nothing there.
    if (k == card_layout::kCardFlag) return flagByte(n, start);
    const int64_t offset = start + k - 1;
    if (const uint8_t* inBlock = reader_.inCurrentBlock(offset, 1)) return *inBlock;
    return byteElsewhere(n, k, offset);
  }
  // readCardNumber of bytes k and k + 1 of card n.
  int16_t number(int64_t n, int64_t k) { return readCardNumber(byte(n, k), byte(n, k + 1), rule_); }
  // The bytes of card n from offset k on, as byte() gives them, as many as
  // `spare` holds, where they lie: in place among the kept cards or in the
  // byte cache when they lie in one of its blocks, else copied into
  // `spare`. Bytes in place stay valid until the cards are next read.
  std::span<const uint8_t> look(int64_t n, int64_t k, std::span<uint8_t> spare) {
    const int64_t start = cardPos(n);
    if (start < 1) {
      std::fill(spare.begin(), spare.end(), uint8_t{0});
      return spare;
    }
    const int64_t offset = start + k - 1;
    if (const uint8_t* inBlock = reader_.inCurrentBlock(offset, spare.size()))
      return {inBlock, spare.size()};
    return lookElsewhere(n, k, offset, spare);
  }
  // `width` bytes of card n from offset k as text, looked at as look() does,
  // `spare` holding them where they are not in place; a width above
  // CardText::kCapacity is cut to it.
  std::string_view look(int64_t n, int64_t k, int width, CardText& spare) {
    const auto size = static_cast<size_t>(std::clamp(width, 0, CardText::kCapacity));
    const std::span<const uint8_t> bytes =
        look(n, k, std::span<uint8_t>(reinterpret_cast<uint8_t*>(spare.bytes_.data()), size));
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }
  LinkRule linkRule() const { return rule_; }

  // The largest card: its size is a 16-bit signed number.
  static constexpr size_t kMostCardBytes = INT16_MAX;
  // The reading pass's look at the `size` bytes of spouse slots from offset
  // k of start card n, which end at `slotsEnd` when all of them fit: as
  // look(n, k, spare.first(size)). When the file is larger than the byte
  // cache and the slots are at least half the card, the card is looked at
  // whole on the way (spare holding it where it is not in place), and its
  // other bytes are kept while there is room: only this pass reads the
  // slots, and the passes after it then take the rest from memory.
  // `spare` holds at least kMostCardBytes.
  std::span<const uint8_t> lookAtSpouseSlots(int64_t n, int64_t k, size_t size, int64_t slotsEnd,
                                             std::span<uint8_t> spare) {
    if (!keepsCards()) return look(n, k, spare.first(size));
    return lookAtSpouseSlotsKeeping(n, k, size, slotsEnd, spare);
  }

 private:
  // The flag byte of card n, which begins at `start`. The flags of the cards
  // that a link can name are kept once read: the passes read the parents'
  // flags again and again, far from the card they are on.
  uint8_t flagByte(int64_t n, int64_t start) {
    const uint64_t index = static_cast<uint64_t>(n - firstKeptCard_);
    if (index >= keptCards_) return fileByte(start + card_layout::kCardFlag);
    uint16_t& kept = flags_[index];
    if (kept == 0)
      kept = static_cast<uint16_t>(kFlagKept | fileByte(start + card_layout::kCardFlag));
    return static_cast<uint8_t>(kept);
  }

  static constexpr uint16_t kFlagKept = 0x100;

  // byte() and look() where the bytes are not in the cache's current block:
  // among the kept cards, else wherever the cache finds them (`offset` is
  // their 0-based file offset). A kept byte is the file's byte, so which is
  // looked at first changes nothing but the cost: the current block, with
  // no call, comes first.
  uint8_t byteElsewhere(int64_t n, int64_t k, int64_t offset);
  std::span<const uint8_t> lookElsewhere(int64_t n, int64_t k, int64_t offset,
                                         std::span<uint8_t> spare);

  // Whether the reading pass keeps cards: the file is larger than the byte
  // cache.
  bool keepsCards() const { return cardSize_ >= 1 && length() > ByteReader::kCacheBytes; }
  // lookAtSpouseSlots in a file whose cards may be kept.
  std::span<const uint8_t> lookAtSpouseSlotsKeeping(int64_t n, int64_t k, size_t size,
                                                    int64_t slotsEnd, std::span<uint8_t> spare);

  ByteReader& reader_;
  LinkRule rule_;
  int16_t cardSize_ = 0;
  int16_t cardBase_ = 0;
  // The cards a link can name (INT16_MIN .. INT16_MAX) that begin inside
  // the file: the others read as 0 at no cost. Set by setGeometry.
  int64_t firstKeptCard_ = 0;
  uint64_t keptCards_ = 0;
  // kFlagKept | flag, or 0 while not read, for cards firstKeptCard_ on.
  std::vector<uint16_t> flags_;
  KeptCards kept_;
};

}  // namespace gedconv
