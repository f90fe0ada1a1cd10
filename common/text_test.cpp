// Trimming and fixed-width texts.
#include "common/text.h"

#include <gtest/gtest.h>

#include <string>

namespace gedconv {
namespace {

TEST(Trimmed, RemovesTrailingBlanksOnly) {
  struct Case {
    const char* label;
    std::string text;
    std::string result;
  };
  const Case cases[] = {
      {"trailing blanks", "Leeds   ", "Leeds"},
      {"leading blanks kept", "  Leeds", "  Leeds"},
      {"all blanks", "    ", ""},
      {"empty", "", ""},
      {"byte 0 is not a blank", std::string("ab\0 ", 4), std::string("ab\0", 3)},
      {"tab is not a blank", "ab\t ", "ab\t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(trimmed(c.text), c.result);
  }
}

TEST(FixedWidth, CutOrFilledWithBlanks) {
  EXPECT_EQ(fixedWidth("abcdef", 4), "abcd");
  EXPECT_EQ(fixedWidth("ab", 4), "ab  ");
  EXPECT_EQ(fixedWidth("abcd", 4), "abcd");
  EXPECT_EQ(fixedWidth("", 3), "   ");
  EXPECT_EQ(fixedWidth("abc", 0), "");
}

}  // namespace
}  // namespace gedconv
