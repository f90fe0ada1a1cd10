#include "cardconv/card_file.h"

#include "cardconv/card_layout.h"

namespace gedconv {

namespace cl = card_layout;

int16_t readCardNumber(uint8_t low, uint8_t high, LinkRule rule) {
  if (rule == LinkRule::kStirpex) {
    if (high > cl::kStirpexHighestHighByte) return 0;
    return static_cast<int16_t>(high * 256 + low);
  }
  return static_cast<int16_t>(static_cast<uint16_t>(high * 256 + low));
}

CardFlag readCardFlag(uint8_t flag) {
  int f = flag % cl::kFlagModulus;
  if (f >= cl::kFlagDeleted) return {CardKind::kDeleted, 0};
  if (f >= cl::kFlagContinuation) return {CardKind::kContinuation, 0};
  if (f >= cl::kFlagIgnored) f -= cl::kFlagIgnored;
  return {CardKind::kStart, f};
}

char sexCode(int sex) {
  if (sex == cl::kSexMale) return 'M';
  if (sex == cl::kSexFemale) return 'F';
  return ' ';
}

CardFile::CardFile(ByteReader& reader, LinkRule rule) : reader_(reader), rule_(rule) {}

void CardFile::setGeometry(int16_t cardSize, int16_t cardBase) {
  cardSize_ = cardSize;
  cardBase_ = cardBase;
}

uint8_t CardFile::byte(int64_t n, int64_t k) {
  int64_t start = cardPos(n);
  // A card that starts before the file is a damaged link, not a card whose
  // tail happens to overlap the first bytes of the file.
  if (start < 1) return 0;
  return fileByte(start + k);
}

int16_t CardFile::number(int64_t n, int64_t k) {
  return readCardNumber(byte(n, k), byte(n, k + 1), rule_);
}

std::string CardFile::text(int64_t n, int64_t k, int width) {
  std::string bytes(static_cast<size_t>(width), '\0');
  for (int i = 0; i < width; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>(byte(n, k + i));
  return bytes;
}

}  // namespace gedconv
