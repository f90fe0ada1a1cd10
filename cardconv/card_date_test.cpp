#include "cardconv/card_date.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace gedconv {
namespace {

TEST(TrimmedCardDateTest, IsEmptyJustWhenAllThreeBytesAreZero) {
  struct Case {
    const char* label;
    std::array<uint8_t, 3> bytes;
    std::string text;
  };
  // Day times 8; month in the low nibble with the year mod 16 above it;
  // the year / 16.
  const Case cases[] = {
      {"no date", {0, 0, 0}, ""},
      {"a full date", {5 * 8, 0x21, 0x76}, "05 JAN 1890"},
      {"a day only", {8, 0, 0}, "01     0"},
      {"a month only", {0, 12, 0}, "00 DEC 0"},
      {"the low year bits only", {0, 0x30, 0}, "00     3"},
      {"the year's high byte only", {0, 0, 1}, "00     16"},
      {"a year below 1000", {31 * 8, 0x59, 0x35}, "31 SEP 853"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CardDateText text;
    EXPECT_EQ(trimmedCardDate(c.bytes, text), c.text);
  }
}

}  // namespace
}  // namespace gedconv
