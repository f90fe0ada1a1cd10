// How a fuzz input becomes an Arbolix file set, and back.
#include "tools/fuzz/fuzzed_file_set.h"

#include <gtest/gtest.h>

#include <string>

namespace gedconv {
namespace {

// Builds the layout without joinFileSet, so that splitting and joining are each checked against an
// independent input.
std::string joined(char mask, const std::string& a, const std::string& b, const std::string& c,
                   const std::string& d) {
  const std::string sep(kFileSeparator);
  return std::string(1, mask) + a + sep + b + sep + c + sep + d;
}

TEST(FuzzedFileSetTest, SplitsByTheMaskAndTheSeparator) {
  struct Case {
    const char* label;
    std::string input;
    std::array<std::optional<std::string>, 4> files;
  };
  const std::string sep(kFileSeparator);
  // Mask 0x05 has bits 0 and 2 set, so "1" and "P" are read past but not stored; 0xF1 keeps only
  // bit 0 of the low four. A part after the fourth is never looked at.
  const Case cases[] = {
      {"empty input", "", {}},
      {"all four", joined('\x0f', "M", "1\r\n", "2\r\n", "P"), {{"M", "1\r\n", "2\r\n", "P"}}},
      {"mask leaves out MINDEX and PERSFILE",
       joined('\x05', "M", "1", "2", "P"),
       {{"M", std::nullopt, "2", std::nullopt}}},
      {"high bits ignored",
       joined('\xf1', "M", "1", "2", "P"),
       {{"M", std::nullopt, std::nullopt, std::nullopt}}},
      {"fewer parts than files", std::string("\x0f") + "M" + sep + "1", {{"M", "1", "", ""}}},
      {"a fifth part is dropped",
       joined('\x0f', "M", "1", "2", "P" + sep + "X"),
       {{"M", "1", "2", "P"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(splitFileSet(c.input).files, c.files);
  }
}

TEST(FuzzedFileSetTest, JoinIsTheInverse) {
  FuzzedFileSet set;
  // The explicit length 2 keeps the leading NUL, which would otherwise end the string at once. The
  // second file is absent and the fourth empty: both write no bytes, and only the mask, 0x0D for
  // bits 0, 2 and 3, tells them apart.
  set.files = {std::string("\0\x01", 2), std::nullopt, std::string("3\r\n1,2\r\n"), std::string()};
  const std::string input = joinFileSet(set);
  EXPECT_EQ(input, joined('\x0d', std::string("\0\x01", 2), "", "3\r\n1,2\r\n", ""));
  EXPECT_EQ(splitFileSet(input).files, set.files);
}

}  // namespace
}  // namespace gedconv
