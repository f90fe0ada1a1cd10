// The screen form of numbers: sign position, digits, one trailing blank.
#include "common/screen_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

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
      // The two longest forms fill the room exactly.
      {INT64_MAX, " 9223372036854775807 "},
      {INT64_MIN, "-9223372036854775808 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    char text[kScreenNumberMax];
    char* end = writeScreenNumber(c.n, text);
    EXPECT_EQ(std::string_view(text, static_cast<size_t>(end - text)), c.text);
  }
}

}  // namespace
}  // namespace gedconv
