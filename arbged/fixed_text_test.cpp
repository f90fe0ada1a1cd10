#include "arbged/fixed_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace gedconv {
namespace {

TEST(FixedText, AppendsTextsAndRepeatedBytesUpToItsRoom) {
  FixedText<8> text;
  EXPECT_EQ(text.view(), "");
  text.append("");
  text.append(0, 'x');
  EXPECT_EQ(text.view(), "");
  text.append("ab");
  text.append(3, ' ');
  text.append(std::string_view("c\0d", 3));
  EXPECT_EQ(text.view(), std::string("ab   c\0d", 8));
}

TEST(FixedText, TextBeyondTheRoomThrowsAndChangesNothing) {
  FixedText<4> text;
  text.append("abc");
  EXPECT_THROW(text.append("de"), std::logic_error);
  EXPECT_THROW(text.append(2, ' '), std::logic_error);
  EXPECT_EQ(text.view(), "abc");
  text.append("d");
  EXPECT_EQ(text.view(), "abcd");
  EXPECT_THROW(text.append(1, ' '), std::logic_error);
  EXPECT_EQ(text.view(), "abcd");
}

}  // namespace
}  // namespace gedconv
