/*
 * Runs each text through separateAtSigns and then guardPointerShape, and checks the written text
 * and whether either of them reported a change.
 */
#include "gedmodern/pointer_guard.h"

#include <gtest/gtest.h>

#include <string>

namespace gedconv {
namespace {

TEST(PointerGuardTest, OnlyTextsThatReadAsPointersAreChanged) {
  const std::string WJ(kWordJoiner);
  struct Case {
    const char* label;
    std::string text;
    std::string written;
    bool changed;
  };
  const Case cases[] = {
      {"no at sign", "Hans /Weber/", "Hans /Weber/", false},
      {"one at sign alone", "@", "@", false},
      {"at the start", "@ home", "@ home", false},
      {"in the middle", "a @ b", "a @ b", false},
      {"at the end", "home @", "home @", false},
      {"a pointer shape", "@I1@", WJ + "@I1@", true},
      {"blanks around a pointer shape", "  @ X @  ", "  " + WJ + "@ X @  ", true},
      {"two in a row", "a@@b", "a@" + WJ + "@b", true},
      {"two alone, a pointer shape once apart", "@@", WJ + "@" + WJ + "@", true},
      {"three in a row", "@@@", WJ + "@" + WJ + "@" + WJ + "@", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string text = c.text;
    bool changed = separateAtSigns(text);
    // The call stands to the left of || so that it runs even when the first step changed the text:
    // "@@" is parted first, still begins and ends with "@", and gets its second joiner here.
    changed = guardPointerShape(text) || changed;
    EXPECT_EQ(text, c.written);
    EXPECT_EQ(changed, c.changed);
  }
}

}  // namespace
}  // namespace gedconv
