/*
 * Checks how a text value is cut into GEDCOM lines, by way of cutIntoLines, which feeds a
 * LineCutter and collects the lines it emits. Two table tests compare exact lines, one for cuts
 * forced by length and one for cuts wanted at given offsets. A third takes long values and checks
 * only the limits, the blanks at the line ends and that nothing is lost.
 */
#include "gedmodern/value_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedmodern/pointer_guard.h"

namespace gedconv {
namespace {

const std::string WJ(kWordJoiner);
// The lead of "1 OCCU ", and the room it leaves a value on its line.
constexpr size_t kHead = 7;
// Must equal the room_ that LineCutter works out for this head: 255 - 2 - 7 - 9 = 237. If the two
// drift apart, the cases below no longer meet the edge they are built for.
constexpr size_t kRoom = kMaxLineBytes - 2 - kHead - 3 * 3;

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// Gives back the value only if the value holds no word joiner of its own.
std::string withoutJoiners(std::string text) {
  for (size_t at; (at = text.find(kWordJoiner)) != std::string::npos;) {
    text.erase(at, kWordJoiner.size());
  }
  return text;
}

// "abcd" repeated up to `length` bytes: a word with no blank.
std::string word(size_t length) {
  // The letter follows from the offset, so a byte lost, doubled or moved at a cut shows up in the
  // comparison.
  std::string text;
  while (text.size() < length) text += "abcd"[text.size() % 4];
  return text;
}

// `count` one-letter words, each with a blank after it: no two letters meet.
std::string pairs(int count) {
  // Blanks fall on odd offsets; a blank put in front of the text moves them to even ones, which
  // changes the side of the cut that needs the joiner.
  std::string text;
  for (int i = 0; i < count; ++i) text += "a ";
  return text;
}

TEST(ValueLinesTest, CutsOnlyWhereALineWouldGrowTooLong) {
  struct Case {
    const char* label;
    std::string value;
    std::vector<std::string> lines;
  };
  // In the case that moves back, offsets 237, 236 and 235 each touch a blank, so the cut lands at
  // 234, which is kRoom - 3. With 119 pairs and an "a" no offset is free of blanks, so the cut
  // stays at 237.
  const Case cases[] = {
      {"empty", "", {""}},
      {"short", "Weber", {"Weber"}},
      {"the room exactly", word(kRoom), {word(kRoom)}},
      {"one byte more, no blank", word(kRoom + 1), {word(kRoom), word(kRoom + 1).substr(kRoom)}},
      {"the cut falls between two letters", word(kRoom - 2) + " xy", {word(kRoom - 2) + " x", "y"}},
      {"the cut moves back to a place between two letters",
       word(kRoom - 2) + " x yz",
       {word(kRoom - 3), word(kRoom - 2).substr(kRoom - 3) + " x yz"}},
      {"a character of several bytes stays whole",
       word(kRoom - 1) + "\xC3\xBC" + "z",
       {word(kRoom - 1),
        "\xC3\xBC"
        "z"}},
      {"one-letter words only: a joiner before the blank that begins a line",
       pairs(119) + "a",
       {pairs(118) + "a", WJ + " a"}},
      {"one-letter words only: a joiner after the blank that ends a line",
       " " + pairs(119) + "a",
       {" " + pairs(118) + WJ, "a a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> lines = cutIntoLines(c.value, kHead);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(withoutJoiners(joined(lines)), c.value);
  }
}

TEST(ValueLinesTest, AWantedCutMovesOnPastBlanks) {
  struct Case {
    const char* label;
    std::string value;
    std::vector<size_t> wanted;
    std::vector<std::string> lines;
  };
  // In "ab cd ef" the cut wanted at 2 moves to 4, between "c" and "d", and the one wanted at 5
  // moves to 7, between "e" and "f". A cut that reaches the end of the value is dropped.
  const Case cases[] = {
      {"between two letters", "abcdef", {3}, {"abc", "def"}},
      {"before a blank", "abc def", {3}, {"abc d", "ef"}},
      {"after a blank", "abc def", {4}, {"abc d", "ef"}},
      {"one-letter words after the cut", "abc a b cd", {3}, {"abc a b c", "d"}},
      {"nothing but one-letter words after it", "abc a b", {3}, {"abc a b"}},
      {"at the end", "abc", {3}, {"abc"}},
      {"two cuts", "ab cd ef", {2, 5}, {"ab c", "d e", "f"}},
      {"the second passed by the first", "ab c d", {2, 4}, {"ab c d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(cutIntoLines(c.value, kHead, c.wanted), c.lines);
  }
}

// Whatever the value, every line fits, no line but the first begins with a
// blank, none ends with one, and the lines joined are the value.
TEST(ValueLinesTest, NoLineIsTooLongOrEndsInABlank) {
  const std::vector<std::string> values = {
      std::string(1000, ' '),
      std::string(1000, 'x'),
      [] {
        std::string text;
        for (int i = 0; i < 400; ++i) text += "a ";
        return text + "end";
      }(),
      [] {
        std::string text;
        for (int i = 0; i < 300; ++i) text += "\xE2\x82\xAC ";  // euro signs
        return text;
      }(),
  };
  for (const std::string& value : values) {
    // These heads leave rooms of 237 and 186 bytes, so the cuts fall at different offsets of the
    // same value.
    for (size_t head : {size_t{7}, size_t{58}}) {
      SCOPED_TRACE(value.substr(0, 20) + " " + std::to_string(head));
      std::vector<std::string> lines = cutIntoLines(value, head);
      EXPECT_GT(lines.size(), 2u);
      for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The joiner added here is the one kept free for the pointer guard. A middle line of
        // blanks alone reaches the limit exactly: 7 + 237 + 6 + 3 + 2 = 255.
        EXPECT_LE(head + line.size() + kWordJoiner.size() + 2, kMaxLineBytes);
        if (i > 0) {
          EXPECT_NE(line.front(), ' ');
        }
        // The last line is exempt, as finish() puts no joiner after its text and two of the values
        // end in a blank.
        if (i + 1 < lines.size()) {
          EXPECT_NE(line.back(), ' ');
        }
      }
      EXPECT_EQ(withoutJoiners(joined(lines)), value);
    }
  }
}

}  // namespace
}  // namespace gedconv
