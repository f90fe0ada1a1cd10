// Trimming and fixed-width texts.
#include "common/text.h"

#include <gtest/gtest.h>

#include <string>

namespace gedconv {
namespace {

// The rows lie on both sides of 8 bytes, where trimmed() changes from single bytes to whole words,
// and around multiples of 8, where a word boundary meets the blanks.
TEST(Trimmed, RemovesTrailingBlanksOnly) {
  struct Case {
    const char* label;
    // A std::string with an explicit length, because a plain C string would end at the byte 0 that
    // some rows hold.
    std::string text;
    std::string result;
  };
  // "x" and fourteen blanks is 15 bytes: the first word covers bytes 7 to 14 and is blank, the
  // second starts at 0 and overlaps byte 7. Seven of its bytes are blank, so 0 + 8 - 7 = 1 byte
  // stays.
  const Case cases[] = {
      {"trailing blanks", "Leeds   ", "Leeds"},
      {"leading blanks kept", "  Leeds", "  Leeds"},
      {"all blanks", "    ", ""},
      {"empty", "", ""},
      {"byte 0 is not a blank", std::string("ab\0 ", 4), std::string("ab\0", 3)},
      {"tab is not a blank", "ab\t ", "ab\t"},
      {"seven blanks", "a" + std::string(7, ' '), "a"},
      {"eight blanks", "a" + std::string(8, ' '), "a"},
      {"nine blanks", "a" + std::string(9, ' '), "a"},
      {"seventeen blanks", "a" + std::string(17, ' '), "a"},
      {"only eight blanks", std::string(8, ' '), ""},
      {"only sixteen blanks", std::string(16, ' '), ""},
      {"a byte among sixteen blanks", std::string(8, ' ') + "x" + std::string(8, ' '),
       std::string(8, ' ') + "x"},
      {"byte 0 before eight blanks", std::string("a\0", 2) + std::string(8, ' '),
       std::string("a\0", 2)},
      {"no blank at the end of a long text", "0123456789abcdef", "0123456789abcdef"},
      {"fifteen blanks", std::string(15, ' '), ""},
      {"one byte before fourteen blanks", "x" + std::string(14, ' '), "x"},
      {"one byte before eight blanks", "x" + std::string(8, ' '), "x"},
      {"three bytes before nine blanks", "a b" + std::string(9, ' '), "a b"},
      {"a card date of a year", "02 FEB 1801    ", "02 FEB 1801"},
      {"a card date of a day only", "02     0       ", "02     0"},
      {"blanks before the last byte of nine", std::string(8, ' ') + "x", std::string(8, ' ') + "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(trimmed(c.text), c.result);
  }
}

// Width 4 is tried with longer, shorter and exactly fitting text; width 0 must give an empty
// string.
TEST(FixedWidth, CutOrFilledWithBlanks) {
  EXPECT_EQ(fixedWidth("abcdef", 4), "abcd");
  EXPECT_EQ(fixedWidth("ab", 4), "ab  ");
  EXPECT_EQ(fixedWidth("abcd", 4), "abcd");
  EXPECT_EQ(fixedWidth("", 3), "   ");
  EXPECT_EQ(fixedWidth("abc", 0), "");
}

}  // namespace
}  // namespace gedconv
