// The family records: through whole conversions where a card file can bring
// a case about, and on tables filled by hand where only a damaged table
// could.
#include "cardconv/family_records.h"

#include <gtest/gtest.h>

#include "base/run_end.h"
#include "cardconv/testing/card_encoder.h"
#include "cardconv/testing/conversion_harness.h"
#include "cardconv/testing/pass_fixture.h"
#include "common/testing/gedcom_text.h"

namespace gedconv {
namespace {

using test::crlf;

TEST(FamilyRecordsTest, LinesOfAFamily) {
  PersonCard wifeOnly = personCard(2, "DOE,ANN##");  // card 1: (0, 1), (-3, 1)
  // 0xFFFD reads as -3 in the signed 16-bit rule. Neither 0 nor -3 is above 0, so both families
  // lack a HUSB line, and the pair (0, 1) is still no end mark because the wife is not 0.
  wifeOnly.spouses = {{0, {1, 1, 1900}, ""}, {0xFFFD, {}, "ONLY A PLACE"}};
  PersonCard noDetails = personCard(1, "ROE,JIM##");  // card 2: (2, 9)
  // Person 9 has no card in this file. The family still gets "1 WIFE @I9@", since partners are
  // written from their numbers without a look at their cards.
  noDetails.spouses = {{9, {}, ""}};
  CardFileBuilder builder = CardFileBuilder::cognata();
  builder.person(1, wifeOnly).person(2, noDetails);
  ConversionResult result = convertStraight(cognataVariant(), builder);
  ASSERT_EQ(result.exitCode, 0);
  // Cutting the text at the first family leaves the individual records out of the comparison.
  EXPECT_EQ(result.gedcom->substr(result.gedcom->find("0 @F1@")),
            crlf({"0 @F1@ FAM", "1 WIFE @I1@", "1 MARR ", "2 DATE 01 JAN 1900",   //
                  "0 @F2@ FAM", "1 WIFE @I1@", "1 MARR ", "2 PLAC ONLY A PLACE",  //
                  "0 @F3@ FAM", "1 HUSB @I2@", "1 WIFE @I9@", "0 TRLR"}));
  EXPECT_EQ(screenFrom(result.screen, "WRITING MARRIAGE INFORMATION"),
            "WRITING MARRIAGE INFORMATION\n\n 1 \n 2 \n 3 \n 4 \n\n\nFINISHED\n");
}

TEST(FamilyRecordsTest, ChildrenInTheOrderOfTheHusbandsCardFilteredByTheRecord) {
  // Husband 1 has two wives; his card lists 5, 4, 0, 6, 5. Child 4 and 6 are
  // of wife 2, child 5 of wife 3. Wife 7 has no husband: her card gives the
  // order of her children 9 and 8.
  PersonCard husband = personCard(1, "DOE,JOHN##");
  // Both marriages come from this one card and are numbered in the order of its entries: (1, 2)
  // becomes family 1 and (1, 3) family 2.
  husband.spouses = {{2, {}, ""}, {3, {}, ""}};
  husband.children = {5, 4, 0, 6, 5};
  CardFileBuilder builder = CardFileBuilder::cognata();
  builder.person(1, husband).person(2, personCard(2, "A,A##")).person(3, personCard(2, "B,B##"));
  for (auto [child, mother] : {std::pair{4, 2}, {5, 3}, {6, 2}}) {
    PersonCard card = personCard(1, "DOE,C" + std::to_string(child) + "##");
    card.parents = {{1}, {mother}};
    builder.person(child, card);
  }
  PersonCard single = personCard(2, "LONE,LIZ##");
  // The card lists 9 before 8 while the children's own cards are made as 8 and 9, so output in
  // card-number order would show up as a failure.
  single.children = {9, 8};
  builder.person(7, single);
  for (int child : {8, 9}) {
    PersonCard card = personCard(2, "LONE,C" + std::to_string(child) + "##");
    card.parents = {{7}};
    builder.person(child, card);
  }
  ConversionResult result = convertStraight(cognataVariant(), builder);
  ASSERT_EQ(result.exitCode, 0);
  // The list 5, 4, 0, 6, 5 is filtered once for each family. Family 1 keeps 4 and 6; family 2
  // keeps 5 twice, because a repeated entry is not removed.
  EXPECT_EQ(result.gedcom->substr(result.gedcom->find("0 @F1@")),
            crlf({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I4@", "1 CHIL @I6@",  //
                  "0 @F2@ FAM", "1 HUSB @I1@", "1 WIFE @I3@", "1 CHIL @I5@", "1 CHIL @I5@",  //
                  "0 @F3@ FAM", "1 WIFE @I7@", "1 CHIL @I9@", "1 CHIL @I8@", "0 TRLR"}));
  EXPECT_EQ(screenFrom(result.screen, "WRITING MARRIAGE INFORMATION"),
            "WRITING MARRIAGE INFORMATION\n\n 1 \nPROBLEM - CHILD NUMBER IS 0\n 2 \n"
            "PROBLEM - CHILD NUMBER IS 0\n 3 \n 4 \n\n\nFINISHED\n");
  // The two pauses of 5 seconds belong to the entry 0, met once for each of the husband's two
  // families. The 1 and the 2 come from outside the family phase, which pauses for 4 or 5 seconds.
  EXPECT_EQ(result.pauses, (std::vector<int>{1, 5, 5, 2}));
}

TEST(FamilyRecordsTest, ParentWithoutChildEntries) {
  // The children name both parents, but only the wife's card lists them.
  PersonCard husband = personCard(1, "DOE,JOHN##");
  // The husband is above 0, so his card is the one asked for children. It lists none, and the
  // wife's card, which has the entry, is not tried in its place.
  husband.spouses = {{2, {}, ""}};
  PersonCard wife = personCard(2, "ROE,ANN##");
  wife.children = {3};
  PersonCard child = personCard(1, "DOE,KIM##");
  child.parents = {{1}, {2}};
  for (bool stirpex : {true, false}) {
    SCOPED_TRACE(stirpex ? "Stirpex" : "Cognata");
    CardFileBuilder builder = stirpex ? CardFileBuilder::stirpex() : CardFileBuilder::cognata();
    builder.person(1, husband).person(2, wife).person(3, child);
    ConversionResult result =
        convertStraight(stirpex ? stirpexVariant() : cognataVariant(), builder);
    std::string tail = stirpex ? " 2 \n\n\nFINISHED\n"
                               : "\nSTOP in writing the family records\n"
                                 "Hit any key to return to system\n";
    EXPECT_EQ(screenFrom(result.screen, "WRITING MARRIAGE INFORMATION"),
              "WRITING MARRIAGE INFORMATION\n\n 1 \n\aTHIS PERSON'S PARENT HAD NO KIDS!\n" + tail);
    // Stirpex goes on to the end of the run and makes one more pause there, so the 4 is its last
    // but one. Cognata stops right after the warning, which makes the 4 its last.
    EXPECT_EQ(result.pauses[result.pauses.size() - (stirpex ? 2 : 1)], 4);
    if (stirpex) {
      ASSERT_EQ(result.exitCode, 0);
      EXPECT_EQ(result.gedcom->substr(result.gedcom->find("0 @F1@")),
                crlf({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "0 TRLR"}));
    } else {
      EXPECT_EQ(result.exitCode, 1);
      // The stopped run must leave the card file alone in the folder, without a GEDCOM file.
      EXPECT_EQ(result.files, std::vector<std::string>{"SMITH.CRD"});
    }
  }
}

// Tables filled by hand: a family whose card of children is deleted, a
// continuation card, outside the file, or before it.
TEST(FamilyRecordsTest, CardOfChildrenAsTheTablesName) {
  struct Case {
    const char* label;
    int16_t husband;
    int16_t wife;
    std::string screen;
    std::string lines;
  };
  // A husband of 0 or below hands the question to the wife, so the last two cases look up card 700
  // and card -2. Both read as a card without child entries and end in the warning.
  const Case cases[] = {
      {"deleted card: a notice", 2, 0, "THIS CARD IS DELETED\n", "1 CHIL @I1@"},
      {"continuation card: a notice", 3, 0, "THIS IS NOT A START OF A CARD LINK\n", "1 CHIL @I1@"},
      {"both notices", 4, 0, "THIS CARD IS DELETED\nTHIS IS NOT A START OF A CARD LINK\n",
       "1 CHIL @I1@"},
      {"card outside the file", 0, 700, "\aTHIS PERSON'S PARENT HAD NO KIDS!\n", ""},
      {"card before the file", -5, -2, "\aTHIS PERSON'S PARENT HAD NO KIDS!\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CardFileBuilder builder = CardFileBuilder::stirpex();
    // Each pair is a card number and its flag: 17 is deleted, 9 a continuation, 24 both. All three
    // cards list child 1, which shows that their entries are used in spite of the notices.
    for (auto [n, flag] : {std::pair{2, 17}, {3, 9}, {4, 24}}) {
      PersonCard parent = personCard(flag, "OLD,CARD##");
      parent.children = {1};
      builder.person(n, parent);
    }
    PassFixture pass(stirpexVariant(), builder.bytes(), 0, 512, 1027);
    int m = pass.tables().addMarriage(c.husband, c.wife);
    // A recorded child is needed to get past the check in writeFamilies that skips childless
    // marriages before any card is read.
    pass.tables().addChild(m, 1);
    writeFamilies(pass.run());
    EXPECT_EQ(pass.screen(), "\nWRITING MARRIAGE INFORMATION\n\n 1 \n" + c.screen + " 2 \n");
    std::string lines = c.lines.empty() ? "" : c.lines + "\r\n";
    // Only the case with wife 700 has no positive husband but a positive wife, so that number can
    // stand as plain text. The pair (-5, -2) gives neither line, yet the family record itself is
    // written because the pair is not (0, 0).
    std::string head = c.husband > 0 ? "1 HUSB @I" + std::to_string(c.husband) + "@\r\n"
                                     : (c.wife > 0 ? "1 WIFE @I700@\r\n" : "");
    EXPECT_EQ(pass.gedcom(), "0 @F1@ FAM\r\n" + head + lines);
  }
}

}  // namespace
}  // namespace gedconv
