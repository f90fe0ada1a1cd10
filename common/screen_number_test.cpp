// The screen form of numbers: sign position, digits, one trailing blank.
#include "common/screen_number.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace gedconv {
namespace {

TEST(ScreenNumber, SignPositionDigitsTrailingBlank) {
  struct Case {
    int64_t n;
    const char* text;
  };
  const Case cases[] = {
      {0, " 0 "},
      {7, " 7 "},
      {-1, "-1 "},
      {-12, "-12 "},
      {35, " 35 "},
      {-32768, "-32768 "},
      {2147483647, " 2147483647 "},
      {-2147483647 - 1, "-2147483648 "},
      {INT64_MIN, "-9223372036854775808 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(screenNumber(c.n), c.text);
  }
}

}  // namespace
}  // namespace gedconv
