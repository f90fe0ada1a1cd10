/*
 * Runs modernPlace() over a table of texts, covering empty parts at the start, middle and end,
 * blanks and tabs around parts, and UTF-8 bytes.
 */
#include "gedmodern/place_text.h"

#include <gtest/gtest.h>

namespace gedconv {
namespace {

TEST(PlaceTextTest, EmptyPartsGoAndEachCommaGetsOneBlank) {
  struct Case {
    const char* text;
    const char* place;
  };
  // The empty text still goes through the loop once: its single part is empty, so nothing is
  // appended.
  const Case cases[] = {
      {"Quebec,,", "Quebec"},
      {",,France", "France"},
      {"Springfield,,Wales", "Springfield, Wales"},
      {"Springfield,Ohio,USA", "Springfield, Ohio, USA"},
      {"K\xC3\xB6ln, Rheinland", "K\xC3\xB6ln, Rheinland"},
      {"  Bonn  ,  Rheinland  ", "Bonn, Rheinland"},
      {"Bonn", "Bonn"},
      {"St. Paul am See", "St. Paul am See"},
      {"a,\tb", "a, b"},
      {",,", ""},
      {" , , ", ""},
      {"", ""},
      {"   ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(modernPlace(c.text), c.place);
  }
}

}  // namespace
}  // namespace gedconv
