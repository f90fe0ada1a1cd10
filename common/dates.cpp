#include "common/dates.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "common/card_date_layout.h"

namespace gedconv {

namespace {

namespace layout = card_date_layout;

// b1 / 8 rounded to the nearest whole number, an exact half going to the
// even neighbour, as the card programs' own arithmetic rounds.
int cardDay(uint8_t b1) {
  int whole = b1 / layout::kDayScale;
  int rest = b1 % layout::kDayScale;
  int half = layout::kDayScale / 2;
  if (rest > half || (rest == half && whole % 2 == 1)) ++whole;
  return whole;
}

// The text of no date: all blanks.
constexpr CardDateText kNoDate = [] {
  CardDateText blanks{};
  blanks.bytes.fill(' ');
  return blanks;
}();

}  // namespace

CardDateText decodeCardDate(uint8_t b1, uint8_t b2, uint8_t b3) {
  if (b1 == 0 && b2 == 0 && b3 == 0) return kNoDate;
  const int day = cardDay(b1);
  const int month = b2 & layout::kMonthMask;
  const int year = b3 * layout::kYearHighScale + b2 / layout::kYearLowScale;

  // The text is put together in two words, first byte lowest, and stored
  // in one go: stored byte by byte, the bytes would be read back as words
  // to return them, which costs the processor more than all the rest.
  const auto digit = [](int d) { return uint64_t{'0'} + static_cast<uint64_t>(d); };
  constexpr uint64_t kBlanks = ~uint64_t{0} / 255 * ' ';  // eight of them
  constexpr uint64_t kBlank = ' ';
  uint64_t monthName = kBlanks & 0xFFFFFF;
  if (month >= 1 && month <= 12) {
    const char* name =
        layout::kMonthNames.data() + layout::kTextMonthWidth * static_cast<size_t>(month - 1);
    monthName = static_cast<uint64_t>(static_cast<uint8_t>(name[0])) |
                static_cast<uint64_t>(static_cast<uint8_t>(name[1])) << 8 |
                static_cast<uint64_t>(static_cast<uint8_t>(name[2])) << 16;
  }
  // The year's digits from the first on, blanks after them; the year is at
  // most 4095, so four bytes hold it.
  // Four digits with their leading zeros, then the zeros shifted out and
  // blanks shifted in behind.
  const int places = year >= 1000 ? 4 : year >= 100 ? 3 : year >= 10 ? 2 : 1;
  const uint64_t fourDigits = digit(year / 1000) | digit(year / 100 % 10) << 8 |
                              digit(year / 10 % 10) << 16 | digit(year % 10) << 24;
  const uint64_t yearDigits =
      fourDigits >> (8 * (4 - places)) | (kBlanks << (8 * places) & 0xFFFFFFFF);
  static_assert(layout::kTextDayAt == 0 && layout::kTextMonthAt == 3 && layout::kTextYearAt == 7 &&
                layout::kTextWidth == 15);
  // Bytes 0-7: day, blank, month, blank, the year's first digit.
  const uint64_t first = digit(day / 10) | digit(day % 10) << 8 | kBlank << 16 | monthName << 24 |
                         kBlank << 48 | (yearDigits & 0xFF) << 56;
  // Bytes 8-14: the year's other three places, four blanks.
  const uint64_t second = yearDigits >> 8 | (kBlanks & 0xFFFFFFFF) << 24;
  CardDateText date;
  char* const text = date.bytes.data();
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(text, &first, 8);
    std::memcpy(text + 8, &second, 8);
  } else {
    for (size_t i = 0; i < 8; ++i) {
      text[i] = static_cast<char>(first >> (8 * i));
      text[8 + i] = static_cast<char>(second >> (8 * i));
    }
  }
  return date;
}

ArbolixDateText arbolixDateText(std::string_view field) {
  if (field.size() > ArbolixDateText::kMostBytes) {
    throw std::logic_error("arbolixDateText: the field is longer than a date field can be");
  }
  ArbolixDateText text;
  text.size_ = field.size();
  // The field goes as two words, eight bytes at a time: a byte is a-z when
  // its low seven bits reach 'a' but not beyond 'z' and its top bit is
  // clear (no sum carries out of its byte), and such a byte loses 32.
  constexpr uint64_t kEveryByte = ~uint64_t{0} / 255;
  constexpr uint64_t kTopBits = kEveryByte * 0x80;
  char* const out = text.bytes_.data();
  std::memset(out, 0, ArbolixDateText::kMostBytes);
  std::memcpy(out, field.data(), field.size());
  for (size_t at = 0; at < ArbolixDateText::kMostBytes; at += 8) {
    uint64_t word;
    std::memcpy(&word, out + at, 8);
    const uint64_t low = word & ~kTopBits;
    const uint64_t fromA = low + kEveryByte * (0x80 - 'a');
    const uint64_t pastZ = low + kEveryByte * (0x80 - 'z' - 1);
    const uint64_t letters = fromA & ~pastZ & ~word & kTopBits;
    word ^= letters >> 2;
    std::memcpy(out + at, &word, 8);
  }
  return text;
}

}  // namespace gedconv
