// The card count told from the bytes must be the number of cards the
// reading pass of the converter goes through.
#include "tools/fuzz/card_count.h"

#include <gtest/gtest.h>

#include <string>

#include "cardconv/testing/card_encoder.h"
#include "cardconv/testing/conversion_harness.h"

namespace gedconv {
namespace {

// The last card counter of the reading pass: one past the last card.
int64_t cardsOfTheReadingPass(const CardVariant& variant, const std::string& file) {
  const ConversionResult result = runConversion(variant, file, straightAnswers(variant));
  // After its structure is found, the Stirpex pass begins on a line of its own.
  const std::string pass = screenFrom(
      result.screen, variant.readsHeader ? "Reading file - \n" : "Reading file - PASS 1");
  const size_t gedcomQuestion = pass.find("What name for the Gedcom file?");
  const size_t counter = pass.rfind("\n ", gedcomQuestion);
  if (counter == std::string::npos) return -1;
  return std::stoll(pass.substr(counter + 2)) - 1;
}

CardFileBuilder withCards(CardFileBuilder builder, int cards) {
  for (int n = 1; n <= cards; ++n) builder.person(n, personCard(1 + n % 2, "DOE,J##"));
  return builder;
}

TEST(CardCountTest, IsTheNumberOfCardsTheReadingPassGoesThrough) {
  struct Case {
    const char* label;
    const CardVariant& variant;
    std::string file;
  };
  const std::string tinyCards = CardFileBuilder::stirpex(3, 100).peopleCount(0).bytes();
  const Case cases[] = {
      {"Stirpex, 512-byte cards", stirpexVariant(),
       withCards(CardFileBuilder::stirpex(), 7).bytes()},
      {"Stirpex, a part card at the end", stirpexVariant(),
       withCards(CardFileBuilder::stirpex(600, 200), 4).bytes() + std::string(100, '\x10')},
      {"Stirpex, 3-byte cards", stirpexVariant(), tinyCards + std::string(61, '\x10')},
      {"Cognata", cognataVariant(), withCards(CardFileBuilder::cognata(), 5).bytes()},
      {"Cognata, one byte short of its last card", cognataVariant(),
       withCards(CardFileBuilder::cognata(), 5).bytes().substr(0, 611 + 4 * 505 - 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const int64_t passed = cardsOfTheReadingPass(c.variant, c.file);
    ASSERT_GT(passed, 2);
    EXPECT_EQ(cardCountOf(c.variant, c.file), passed);
  }
}

TEST(CardCountTest, NoCardsWithoutACardSizeOrBeforeTheFirstCard) {
  std::string noSize = withCards(CardFileBuilder::stirpex(), 3).bytes();
  noSize[19] = 0;
  noSize[20] = 0;
  EXPECT_EQ(cardCountOf(stirpexVariant(), noSize), 0);
  std::string negativeSize = noSize;
  negativeSize[20] = '\x80';
  EXPECT_EQ(cardCountOf(stirpexVariant(), negativeSize), 0);
  EXPECT_EQ(cardCountOf(stirpexVariant(), ""), 0);
  EXPECT_EQ(cardCountOf(cognataVariant(), std::string(611 + 504, '\0')), 0);
  EXPECT_EQ(cardCountOf(cognataVariant(), std::string(611 + 505, '\0')), 1);
}

}  // namespace
}  // namespace gedconv
