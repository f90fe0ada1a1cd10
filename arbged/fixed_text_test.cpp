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

TEST(FixedText, AppendsTextsOfEveryLengthAtEveryPlace) {
  // Every length up to beyond the sixteen copied as words, after a text of
  // each length: the bytes of both, nothing lost or moved, and nothing
  // taken from beyond the appended text (its next byte differs).
  std::string source;
  for (int i = 0; i < 40; ++i) source += static_cast<char>('A' + i % 26 + (i / 26) * 32);
  for (size_t before = 0; before <= 20; ++before) {
    for (size_t length = 0; length <= 20; ++length) {
      SCOPED_TRACE(std::to_string(before) + " then " + std::to_string(length));
      FixedText<40> text;
      text.append(std::string_view(source).substr(20, before));
      const std::string appended = source.substr(0, length) + "#";
      text.append(std::string_view(appended).substr(0, length));
      EXPECT_EQ(text.view(), source.substr(20, before) + source.substr(0, length));
    }
  }
}

TEST(FixedText, FillsTheRoomExactlyWithTextsOfEveryLength) {
  for (size_t length = 1; length <= 20; ++length) {
    SCOPED_TRACE(length);
    FixedText<20> text;
    text.append(std::string(20 - length, 'a'));
    text.append(std::string(length, 'b'));
    EXPECT_EQ(text.view(), std::string(20 - length, 'a') + std::string(length, 'b'));
    EXPECT_THROW(text.append("c"), std::logic_error);
  }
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
