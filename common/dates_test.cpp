// Card dates and Arbolix date fields as they reach the "2 DATE " line.
#include "common/dates.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "common/card_date_layout.h"

namespace gedconv {
namespace {

namespace layout = card_date_layout;

// Packs a card date as the card programs store it. `dayByte` is the raw
// first byte (the day times 8, or any byte for the rounding cases).
std::array<uint8_t, layout::kBytes> packCardDate(int dayByte, int month, int year) {
  // The inverse of decodeCardDate() for whole days.
  std::array<uint8_t, layout::kBytes> bytes{};
  bytes[layout::kDayByte] = static_cast<uint8_t>(dayByte);
  // The low part of the year goes above the month: for January 1900, 1900 % 16 = 12 and 12 * 16 +
  // 1 = 193, which is 0xC1. A month above 15 would spill into the year.
  bytes[layout::kMonthYearByte] =
      static_cast<uint8_t>((year % layout::kYearLowScale) * layout::kYearLowScale + month);
  // 1900 / 16 = 118, which is 0x76. The year 4095 gives 255 and fills the byte; a later year would
  // be cut by the cast.
  bytes[layout::kYearHighByte] = static_cast<uint8_t>(year / layout::kYearHighScale);
  return bytes;
}

std::string decode(const std::array<uint8_t, layout::kBytes>& bytes) {
  // The copy is made while the returned CardDateText still lives; a view of it would dangle after
  // the return.
  return std::string(decodeCardDate(bytes[layout::kDayByte], bytes[layout::kMonthYearByte],
                                    bytes[layout::kYearHighByte]));
}

TEST(DecodeCardDate, TheStoredBytesOfFiveJanuary1900) {
  EXPECT_EQ(decodeCardDate(40, 0xC1, 0x76).view(), "05 JAN 1900    ");
  // Ties packCardDate() to bytes written out by hand, as the tables below rely on it.
  EXPECT_EQ(packCardDate(40, 1, 1900), (std::array<uint8_t, 3>{40, 0xC1, 0x76}));
}

TEST(DecodeCardDate, Table) {
  struct Case {
    const char* label;
    int dayByte;
    int month;
    int year;
    const char* text;
  };
  // An exact half shows as a rest of 4: 12 is 1 * 8 + 4 and the odd 1 goes up to 2, while 20 is 2
  // * 8 + 4 and the even 2 stays. 255 is 31 * 8 + 7 and goes up to 32, as the day is not checked
  // against a calendar. A month outside 1 to 12 leaves its three places blank.
  const Case cases[] = {
      {"no date at all", 0, 0, 0, "               "},
      {"day 0 with month and year", 0, 3, 1850, "00 MAR 1850    "},
      {"two-digit day", 31 * 8, 12, 1999, "31 DEC 1999    "},
      {"month nibble 0", 15 * 8, 0, 1900, "15     1900    "},
      {"month nibble 13", 15 * 8, 13, 1900, "15     1900    "},
      {"month nibble 15", 15 * 8, 15, 1900, "15     1900    "},
      {"year below 1000", 5 * 8, 1, 850, "05 JAN 850     "},
      {"one-digit year", 5 * 8, 1, 7, "05 JAN 7       "},
      {"year 0 with a month still shows its digit", 0, 6, 0, "00 JUN 0       "},
      {"year 0 with a day only", 2 * 8, 0, 0, "02     0       "},
      {"largest year", 1 * 8, 1, 4095, "01 JAN 4095    "},
      {"zeros inside the year", 1 * 8, 1, 1005, "01 JAN 1005    "},
      {"a year of whole thousands", 1 * 8, 1, 2000, "01 JAN 2000    "},
      {"a year of whole hundreds", 1 * 8, 1, 100, "01 JAN 100     "},
      {"two-digit year", 1 * 8, 1, 10, "01 JAN 10      "},
      {"largest two-digit year", 1 * 8, 1, 99, "01 JAN 99      "},
      {"b1 12 is half of 3, goes to the even 2", 12, 1, 1900, "02 JAN 1900    "},
      {"b1 20 is half of 5, goes to the even 2", 20, 1, 1900, "02 JAN 1900    "},
      {"b1 28 is half of 7, goes to the even 4", 28, 1, 1900, "04 JAN 1900    "},
      {"b1 4 is half of 1, goes to the even 0", 4, 1, 1900, "00 JAN 1900    "},
      {"b1 13 rounds up", 13, 1, 1900, "02 JAN 1900    "},
      {"b1 11 rounds down", 11, 1, 1900, "01 JAN 1900    "},
      {"b1 255 gives day 32", 255, 1, 1900, "32 JAN 1900    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(decode(packCardDate(c.dayByte, c.month, c.year)), c.text);
  }
}

TEST(DecodeCardDate, EveryMonthName) {
  const char* const names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  for (int month = 1; month <= 12; ++month) {
    SCOPED_TRACE(month);
    // The day byte 8 is day 1.
    EXPECT_EQ(decode(packCardDate(8, month, 1901)),
              std::string("01 ") + names[month - 1] + " 1901    ");
  }
}

TEST(DecodeCardDate, AnyNonZeroByteMakesADate) {
  // The last byte counts sixteens of years, so 1 gives year 16; the month 0 stays blank.
  EXPECT_EQ(decodeCardDate(0, 0, 1).view(), "00     16      ");
  // 0x10 has 1 in its upper half, the year, and 0 in its lower half, the month.
  EXPECT_EQ(decodeCardDate(0, 0x10, 0).view(), "00     1       ");
  EXPECT_EQ(decodeCardDate(8, 0, 0).view(), "01     0       ");
}

TEST(ArbolixDateText, UpperCasesLettersAndKeepsEverythingElse) {
  struct Case {
    const char* label;
    std::string field;
    std::string text;
  };
  // The length 11 is given because the 0 byte would otherwise end the literal. The last row holds
  // the neighbours of the letter ranges: "`" and "{" around a-z, "@" and "[" around A-Z.
  const Case cases[] = {
      {"eleven blanks", "           ", "           "},
      {"trailing blank kept", "3 mar 1900 ", "3 MAR 1900 "},
      {"already upper case", "12 DEC 1899", "12 DEC 1899"},
      {"blanks inside and around", " abt  1900 ", " ABT  1900 "},
      {"bytes above 127 and 0 unchanged", std::string("1 m\xe4r\0 1900", 11),
       std::string("1 M\xe4R\0 1900", 11)},
      {"only a-z change", "a z{`@[ 123", "A Z{`@[ 123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The view points into a temporary, which lives until the comparison is done.
    EXPECT_EQ(arbolixDateText(c.field).view(), c.text);
  }
}

TEST(ArbolixDateText, AFieldLongerThanADateFieldIsAFaultOfTheCaller) {
  // 16 bytes are the longest field taken; 17 throw.
  EXPECT_EQ(arbolixDateText(std::string(ArbolixDateText::kMostBytes, 'a')).view(),
            std::string(ArbolixDateText::kMostBytes, 'A'));
  EXPECT_THROW(arbolixDateText(std::string(ArbolixDateText::kMostBytes + 1, 'a')),
               std::logic_error);
}

}  // namespace
}  // namespace gedconv
