// Parent-family links, through whole conversions where a card file can bring
// a case about.
#include "cardconv/parent_link.h"

#include <gtest/gtest.h>

#include "base/run_end.h"
#include "cardconv/card_layout.h"
#include "cardconv/testing/card_encoder.h"
#include "cardconv/testing/conversion_harness.h"
#include "common/testing/gedcom_text.h"

namespace gedconv {
namespace {

using test::crlf;
using test::recordOf;

std::string individualScreen(const ConversionResult& result) {
  std::string screen = screenFrom(result.screen, "Reading person number ");
  return screen.substr(0, screen.find("\nWRITING MARRIAGE INFORMATION"));
}

// A man (card 1) whose slots run past his card, so that the reading pass
// never reads his parent entries; cards 2 and 3 are a married couple, 4 a
// woman, 5 deleted.
CardFileBuilder unreadParents(const std::vector<ParentEntrySpec>& parents) {
  PersonCard crowded = personCard(1, "DOE,JOHN##");
  for (int spouse = 11; spouse <= 17; ++spouse) crowded.spouses.push_back({spouse, {}, ""});
  crowded.parents = parents;
  PersonCard father = personCard(1, "DOE,SAM##");
  father.spouses = {{3, {}, ""}};
  CardFileBuilder builder = CardFileBuilder::cognata();
  builder.person(1, crowded).person(2, father).person(3, personCard(2, "ROE,ANN##"));
  builder.person(4, personCard(2, "POE,EVE##")).deleted(5);
  // The entries lie behind the seven slots, beyond the card, in bytes of
  // card 2 that a start card does not use.
  namespace cl = card_layout;
  const int nameLength = static_cast<int>(crowded.name.size()) - 1;
  int64_t entry = builder.cardOffset(1) + nameLength + cl::kCognataLinkStart +
                  static_cast<int64_t>(crowded.spouses.size()) * cl::kSpouseSlotSize;
  for (const ParentEntrySpec& parent : parents) {
    builder.patchFile(entry + cl::kEntryNumber, parent.number);
    builder.patchFile(entry + cl::kEntryNumber + 1, parent.number >> 8);
    builder.patchFile(entry + cl::kEntryType, parent.type);
    entry += cl::kEntrySize;
  }
  return builder;
}

TEST(ParentLinkTest, LinksToTheMarriageOfExactlyTheParentsFound) {
  // Card 4's only parent is its father (2): it joins (2, 0), not (2, 3).
  PersonCard onlyFather = personCard(2, "DOE,AMY##");
  onlyFather.parents = {{2}};
  PersonCard both = personCard(1, "DOE,BOB##");
  both.parents = {{3}, {2}};
  CardFileBuilder builder = CardFileBuilder::cognata();
  PersonCard father = personCard(1, "DOE,SAM##");
  father.spouses = {{3, {}, ""}};
  father.children = {5, 4};
  builder.person(2, father)
      .person(3, personCard(2, "ROE,ANN##"))
      .person(4, onlyFather)
      .person(5, both);
  ConversionResult result = convertStraight(cognataVariant(), builder);
  ASSERT_EQ(result.exitCode, 0);
  EXPECT_EQ(recordOf(*result.gedcom, "@I4@"),
            crlf({"0 @I4@ INDI", "1 NAME AMY /DOE/", "1 SEX F", "1 FAMC @F2@"}));
  EXPECT_EQ(recordOf(*result.gedcom, "@I5@"),
            crlf({"0 @I5@ INDI", "1 NAME BOB /DOE/", "1 SEX M", "1 FAMC @F1@"}));
  EXPECT_EQ(recordOf(*result.gedcom, "@F1@"),
            crlf({"0 @F1@ FAM", "1 HUSB @I2@", "1 WIFE @I3@", "1 CHIL @I5@"}));
  EXPECT_EQ(recordOf(*result.gedcom, "@F2@"), crlf({"0 @F2@ FAM", "1 HUSB @I2@", "1 CHIL @I4@"}));
}

TEST(ParentLinkTest, ScreenLinesOfEachVariant) {
  struct Case {
    const char* label;
    bool stirpex;
    std::vector<ParentEntrySpec> parents;
    std::string screen;  // after the person's counter line
    std::string famc;
  };
  const Case cases[] = {
      {"Stirpex", true, {{2}, {3}}, "PARENT= 2 \nPARENT= 3 \n", "1 FAMC @F1@"},
      {"Cognata shows the type byte raw",
       false,
       {{2}, {3, 'A'}, {3}},
       "PARENT= 2 TYPE OF PARENT=" + std::string(1, '\0') +
           "\nPARENT= 3 TYPE OF PARENT=A\nIGNOR THIS PARENT\nPARENT= 3 TYPE OF PARENT=" +
           std::string(1, '\0') + "\n",
       "1 FAMC @F1@"},
      {"Stirpex parent of neither sex is not used",
       true,
       {{4}, {2}},
       "PARENT= 4 \nPARENT= 2 \n",
       "1 FAMC @F2@"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PersonCard child = personCard(1, "DOE,BOB##");
    child.parents = c.parents;
    PersonCard father = personCard(1, "DOE,SAM##");
    father.spouses = {{3, {}, ""}};
    father.children = {5};
    CardFileBuilder builder = c.stirpex ? CardFileBuilder::stirpex() : CardFileBuilder::cognata();
    builder.person(2, father)
        .person(3, personCard(2, "ROE,ANN##"))
        .person(4, personCard(0, "X,Y##"));
    builder.person(5, child);
    const CardVariant& variant = c.stirpex ? stirpexVariant() : cognataVariant();
    ConversionResult result = convertStraight(variant, builder);
    ASSERT_EQ(result.exitCode, 0);
    std::string screen = individualScreen(result);
    EXPECT_EQ(screen.substr(screen.find("\r 5 \n") + 5), c.screen);
    EXPECT_EQ(recordOf(*result.gedcom, "@I5@"),
              crlf({"0 @I5@ INDI", "1 NAME BOB /DOE/", "1 SEX M", c.famc}));
  }
}

TEST(ParentLinkTest, ParentsWithoutAMarriage) {
  // The reading pass never saw card 1's parents, so their pair is missing. The
  // screen form of 2 ends in column 37: the mother starts in column 43.
  ConversionResult result = convertStraight(cognataVariant(), unreadParents({{2}, {4}}));
  ASSERT_EQ(result.exitCode, 0);
  std::string screen = individualScreen(result);
  EXPECT_EQ(screen.substr(0, screen.find("\r 2 ")),
            "Reading person number \n\n\r 1 \nPARENT= 2 TYPE OF PARENT=" + std::string(1, '\0') +
                "\nPARENT= 4 TYPE OF PARENT=" + std::string(1, '\0') +
                "\nDID NOT FIND MARRIAGE WITH PARENTS 2       4 \n");
  EXPECT_EQ(result.pauses, (std::vector<int>{1, 4, 3, 2}));
  EXPECT_EQ(recordOf(*result.gedcom, "@I1@").find("FAMC"), std::string::npos);
}

TEST(ParentLinkTest, BadParentCardEndsThePersonOrStopsTheRun) {
  // Stirpex: the reading pass has given up card 1's parents already; this
  // pass shows the parent, the message, pauses and goes on.
  PersonCard child = personCard(1, "DOE,KIM##");
  child.parents = {{5}, {2}};
  PersonCard father = personCard(1, "DOE,SAM##");
  father.children = {1};
  CardFileBuilder stirpex = CardFileBuilder::stirpex();
  stirpex.person(1, child).person(2, father).deleted(5);
  ConversionResult result = convertStraight(stirpexVariant(), stirpex);
  ASSERT_EQ(result.exitCode, 0);
  EXPECT_EQ(individualScreen(result),
            "Reading person number \n\n\r 1 \nPARENT= 5 \nPARENT CARD IS DELETED\n\r 2 \n"
            "\r 0 \nUNKNOWN SEX\n\r 0 \nUNKNOWN SEX\n\r 0 \n");
  EXPECT_EQ(recordOf(*result.gedcom, "@I1@"), crlf({"0 @I1@ INDI", "1 NAME KIM /DOE/", "1 SEX M"}));

  // Cognata: only a card whose parents the reading pass skipped gets here.
  ConversionResult stopped = convertStraight(cognataVariant(), unreadParents({{5}, {2}}));
  EXPECT_EQ(stopped.exitCode, 1);
  EXPECT_EQ(screenFrom(stopped.screen, "Reading person number "),
            "Reading person number \n\n\r 1 \nPARENT= 5 TYPE OF PARENT=" + std::string(1, '\0') +
                "\nPARENT CARD IS DELETED\n\nSTOP in writing the individual records\n"
                "Hit any key to return to system\n");
  EXPECT_EQ(stopped.files, std::vector<std::string>{"SMITH.CRD"});
  EXPECT_EQ(stopped.openOutputs, 0);
}

}  // namespace
}  // namespace gedconv
