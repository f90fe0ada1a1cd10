/*
 * Runs convertName() over a table of name texts with the exact value each must give, from the
 * place of the first comma to the trimming of blanks and the loss of the last two bytes.
 */
#include "cardconv/name_conversion.h"

#include <gtest/gtest.h>

namespace gedconv {
namespace {

TEST(ConvertNameTest, SplitsSurnameAndGivenNamesAtTheFirstComma) {
  struct Case {
    const char* label;
    // A std::string rather than a char pointer, so that a text can hold a byte 0: the case given
    // length 4 keeps all its bytes.
    std::string text;
    std::string value;
  };
  const Case cases[] = {
      {"plain", "DOE,PETER##", "PETER /DOE/"},
      {"blank after the comma stays", "DOE, PETER##", " PETER /DOE/"},
      {"trailing blanks of the text go before the two bytes are dropped", "DOE,PETER##   ",
       "PETER /DOE/"},
      {"given names trimmed", "DOE,PETER  ##", "PETER /DOE/"},
      {"second comma is part of the given names", "DOE,JR,PETER##", "JR,PETER /DOE/"},
      {"nothing left after dropping two bytes", "DOE,##", " /DOE/"},
      {"comma in the next-to-last place", "DOE,#", " /DOE/"},
      {"comma in the last place", "DOE,", " /DOE/"},
      {"comma before trailing blanks", "DOE,  ", " /DOE/"},
      {"no comma: as read, blanks included", "PETER DOE  ", "PETER DOE  "},
      {"leading comma: as read", ",PETER##", ",PETER##"},
      {"first byte 0 is not empty", std::string("\0DOE", 4), std::string("\0DOE", 4)},
      {"bytes above 127 unchanged", "M\xdcLLER,J\xd6RG##", "J\xd6RG /M\xdcLLER/"},
  };
  // One buffer for every case, as the individual pass reuses it: a longer
  // value before must leave nothing behind in a shorter one.
  std::string buffer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The result may be a view into `buffer`, so it is compared before the next call overwrites
    // it.
    EXPECT_EQ(convertName(c.text, buffer), c.value);
  }
}

}  // namespace
}  // namespace gedconv
