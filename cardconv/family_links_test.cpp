// Parent-family links and family records: through whole conversions where a
// card file can bring a case about, and on tables filled by hand where only
// a damaged table could.
#include <gtest/gtest.h>

#include "cardconv/card_layout.h"
#include "cardconv/card_test_support.h"
#include "cardconv/family_records.h"
#include "cardconv/parent_link.h"
#include "cardconv/testing/card_encoder.h"
#include "cardconv/testing/conversion_harness.h"
#include "platform/run_end.h"

namespace gedconv {
namespace {

ConversionResult convert(const CardVariant& variant, const CardFileBuilder& builder) {
  return runConversion(variant, builder.bytes(), straightAnswers(variant));
}

// Returns what the individual pass wrote to the screen. The cut falls before the line end that
// writeFamilies sends ahead of its heading. A run that stops earlier has no such heading, so find
// gives npos and the rest of the screen is kept whole.
std::string individualScreen(const ConversionResult& result) {
  std::string screen = screenFrom(result.screen, "Reading person number ");
  return screen.substr(0, screen.find("\nWRITING MARRIAGE INFORMATION"));
}

// A man (card 1) whose slots run past his card, so that the reading pass
// never reads his parent entries; cards 2 and 3 are a married couple, 4 a
// woman, 5 deleted.
CardFileBuilder unreadParents(const std::vector<ParentEntrySpec>& parents) {
  PersonCard crowded = personCard(1, "DOE,JOHN##");
  // None of the spouses 11 to 17 has a card here. They only take up room, seven slots of it, which
  // pushes the parent entries beyond the end of the card.
  for (int spouse = 11; spouse <= 17; ++spouse) crowded.spouses.push_back({spouse, {}, ""});
  crowded.parents = parents;
  PersonCard father = personCard(1, "DOE,SAM##");
  // Gives the tables a marriage (2, 3), so that the pair (2, 4) is missing even though person 2
  // does have a family.
  father.spouses = {{3, {}, ""}};
  CardFileBuilder builder = CardFileBuilder::cognata();
  builder.person(1, crowded).person(2, father).person(3, personCard(2, "ROE,ANN##"));
  builder.person(4, personCard(2, "POE,EVE##")).deleted(5);
  // The entries lie behind the seven slots, beyond the card, in bytes of
  // card 2 that a start card does not use.
  namespace cl = card_layout;
  const int nameLength = static_cast<int>(crowded.name.size()) - 1;
  // The link area shifts with the name. "DOE,JOHN##" has 10 characters and counts as length 9, so
  // the first parent entry lies at the start of card 1 + 9 + kCognataLinkStart + 7 slot sizes.
  int64_t entry = builder.cardOffset(1) + nameLength + cl::kCognataLinkStart +
                  static_cast<int64_t>(crowded.spouses.size()) * cl::kSpouseSlotSize;
  for (const ParentEntrySpec& parent : parents) {
    // A number is stored low byte first: 5 goes in as 5 and then 0.
    builder.patchFile(entry + cl::kEntryNumber, parent.number);
    builder.patchFile(entry + cl::kEntryNumber + 1, parent.number >> 8);
    builder.patchFile(entry + cl::kEntryType, parent.type);
    entry += cl::kEntrySize;
  }
  return builder;
}

// A child belongs to the marriage with exactly its parents' numbers, 0 standing for a missing one.
// Card 2 makes (2, 3) marriage 1 and card 4's lone father makes (2, 0) marriage 2. A search by the
// father alone would stop at marriage 1 for both children.
TEST(ParentLinkTest, LinksToTheMarriageOfExactlyTheParentsFound) {
  // Card 4's only parent is its father (2): it joins (2, 0), not (2, 3).
  PersonCard onlyFather = personCard(2, "DOE,AMY##");
  onlyFather.parents = {{2}};
  PersonCard both = personCard(1, "DOE,BOB##");
  // The mother is entered before the father. The link must still be to (2, 3), because the sex on
  // a parent's card, not the order of the entries, decides which side of the pair it fills.
  both.parents = {{3}, {2}};
  CardFileBuilder builder = CardFileBuilder::cognata();
  PersonCard father = personCard(1, "DOE,SAM##");
  father.spouses = {{3, {}, ""}};
  // One card lists the children of both marriages. writeChildren asks hasChild about each, so @F1@
  // gets only 5 and @F2@ only 4.
  father.children = {5, 4};
  builder.person(2, father).person(3, personCard(2, "ROE,ANN##")).person(4, onlyFather).person(5, both);
  ConversionResult result = convert(cognataVariant(), builder);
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
  // In Cognata the entry of type 'A' is shown and then passed over, and the second entry for 3
  // supplies the mother. In the last row parent 4 has no recorded sex and fills neither side,
  // which leaves (2, 0), the second marriage. The zero byte is added as a std::string of its own
  // because a literal converted to std::string ends at its first zero.
  const Case cases[] = {
      {"Stirpex", true, {{2}, {3}}, "PARENT= 2 \nPARENT= 3 \n", "1 FAMC @F1@"},
      {"Cognata shows the type byte raw", false, {{2}, {3, 'A'}, {3}},
       "PARENT= 2 TYPE OF PARENT=" + std::string(1, '\0') +
           "\nPARENT= 3 TYPE OF PARENT=A\nIGNOR THIS PARENT\nPARENT= 3 TYPE OF PARENT=" +
           std::string(1, '\0') + "\n",
       "1 FAMC @F1@"},
      {"Stirpex parent of neither sex is not used", true, {{4}, {2}}, "PARENT= 4 \nPARENT= 2 \n",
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
    builder.person(2, father).person(3, personCard(2, "ROE,ANN##")).person(4, personCard(0, "X,Y##"));
    builder.person(5, child);
    const CardVariant& variant = c.stirpex ? stirpexVariant() : cognataVariant();
    ConversionResult result = convert(variant, builder);
    ASSERT_EQ(result.exitCode, 0);
    std::string screen = individualScreen(result);
    // The child is the last card, so what follows its counter is its own output. The counter "\r 5
    // \n" is five characters long, hence the 5 added.
    EXPECT_EQ(screen.substr(screen.find("\r 5 \n") + 5), c.screen);
    EXPECT_EQ(recordOf(*result.gedcom, "@I5@"),
              crlf({"0 @I5@ INDI", "1 NAME BOB /DOE/", "1 SEX M", c.famc}));
  }
}

TEST(ParentLinkTest, ParentsWithoutAMarriage) {
  // The reading pass never saw card 1's parents, so their pair is missing. The
  // screen form of 2 ends in column 37: the mother starts in column 43.
  ConversionResult result = convert(cognataVariant(), unreadParents({{2}, {4}}));
  ASSERT_EQ(result.exitCode, 0);
  std::string screen = individualScreen(result);
  // Only the lines of card 1 are compared; the counter of card 2 begins the part cut off. In the
  // message the words take 34 columns and " 2 " takes 35 to 37. Five blanks fill up to 42 and " 4
  // " begins in 43, so seven blanks stand between the digits.
  EXPECT_EQ(screen.substr(0, screen.find("\r 2 ")),
            "Reading person number \n\n\r 1 \nPARENT= 2 TYPE OF PARENT=" + std::string(1, '\0') +
                "\nPARENT= 4 TYPE OF PARENT=" + std::string(1, '\0') +
                "\nDID NOT FIND MARRIAGE WITH PARENTS 2       4 \n");
  EXPECT_EQ(result.pauses, (std::vector<int>{1, 4, 3, 2}));
  // With no marriage found the record is still written, just without a FAMC line, and the run goes
  // on to its normal end.
  EXPECT_EQ(recordOf(*result.gedcom, "@I1@").find("FAMC"), std::string::npos);
}

TEST(ParentLinkTest, BadParentCardEndsThePersonOrStopsTheRun) {
  // Stirpex: the reading pass has given up card 1's parents already; this
  // pass shows the parent, the message, pauses and goes on.
  PersonCard child = personCard(1, "DOE,KIM##");
  // The deleted parent 5 comes first. The good parent 2 behind it must not be shown, because the
  // first bad card ends the parent step of this person.
  child.parents = {{5}, {2}};
  PersonCard father = personCard(1, "DOE,SAM##");
  father.children = {1};
  CardFileBuilder stirpex = CardFileBuilder::stirpex();
  stirpex.person(1, child).person(2, father).deleted(5);
  ConversionResult result = convert(stirpexVariant(), stirpex);
  ASSERT_EQ(result.exitCode, 0);
  // Cards 3 and 4 were not filled and read as start cards of person 0 without a sex, so each shows
  // a counter and UNKNOWN SEX. Card 5 is deleted and is passed over before its sex is looked at,
  // so its counter stands alone.
  EXPECT_EQ(individualScreen(result),
            "Reading person number \n\n\r 1 \nPARENT= 5 \nPARENT CARD IS DELETED\n\r 2 \n"
            "\r 0 \nUNKNOWN SEX\n\r 0 \nUNKNOWN SEX\n\r 0 \n");
  EXPECT_EQ(recordOf(*result.gedcom, "@I1@"), crlf({"0 @I1@ INDI", "1 NAME KIM /DOE/", "1 SEX M"}));

  // Cognata: only a card whose parents the reading pass skipped gets here.
  ConversionResult stopped = convert(cognataVariant(), unreadParents({{5}, {2}}));
  EXPECT_EQ(stopped.exitCode, 1);
  EXPECT_EQ(screenFrom(stopped.screen, "Reading person number "),
            "Reading person number \n\n\r 1 \nPARENT= 5 TYPE OF PARENT=" + std::string(1, '\0') +
                "\nPARENT CARD IS DELETED\n\nSTOP in writing the individual records\n"
                "Hit any key to return to system\n");
  // A stopped run leaves the card file as the only file and no output open.
  EXPECT_EQ(stopped.files, std::vector<std::string>{"SMITH.CRD"});
  EXPECT_EQ(stopped.openOutputs, 0);
}

TEST(FamilyRecordsTest, LinesOfAFamily) {
  PersonCard wifeOnly = personCard(2, "DOE,ANN##");  // card 1: (0, 1), (-3, 1)
  // Read as a signed 16-bit number, 0xFFFD is -3. Neither 0 nor -3 is above 0, so both marriages
  // get a WIFE line only, yet they stay two families because their husband numbers differ.
  wifeOnly.spouses = {{0, {1, 1, 1900}, ""}, {0xFFFD, {}, "ONLY A PLACE"}};
  PersonCard noDetails = personCard(1, "ROE,JIM##");  // card 2: (2, 9)
  noDetails.spouses = {{9, {}, ""}};
  CardFileBuilder builder = CardFileBuilder::cognata();
  builder.person(1, wifeOnly).person(2, noDetails);
  ConversionResult result = convert(cognataVariant(), builder);
  ASSERT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.gedcom->substr(result.gedcom->find("0 @F1@")),
            crlf({"0 @F1@ FAM", "1 WIFE @I1@", "1 MARR ", "2 DATE 01 JAN 1900",  //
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
  husband.spouses = {{2, {}, ""}, {3, {}, ""}};
  // The 5 listed twice gives two CHIL lines, since writeChildren does not remove duplicates. The 0
  // is met each time this card is read, once for each of the man's two families, so the notice and
  // its pause come twice.
  husband.children = {5, 4, 0, 6, 5};
  CardFileBuilder builder = CardFileBuilder::cognata();
  builder.person(1, husband).person(2, personCard(2, "A,A##")).person(3, personCard(2, "B,B##"));
  for (auto [child, mother] : {std::pair{4, 2}, {5, 3}, {6, 2}}) {
    PersonCard card = personCard(1, "DOE,C" + std::to_string(child) + "##");
    card.parents = {{1}, {mother}};
    builder.person(child, card);
  }
  PersonCard single = personCard(2, "LONE,LIZ##");
  single.children = {9, 8};
  builder.person(7, single);
  for (int child : {8, 9}) {
    PersonCard card = personCard(2, "LONE,C" + std::to_string(child) + "##");
    card.parents = {{7}};
    builder.person(child, card);
  }
  ConversionResult result = convert(cognataVariant(), builder);
  ASSERT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.gedcom->substr(result.gedcom->find("0 @F1@")),
            crlf({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I4@", "1 CHIL @I6@",  //
                  "0 @F2@ FAM", "1 HUSB @I1@", "1 WIFE @I3@", "1 CHIL @I5@", "1 CHIL @I5@",  //
                  "0 @F3@ FAM", "1 WIFE @I7@", "1 CHIL @I9@", "1 CHIL @I8@", "0 TRLR"}));
  EXPECT_EQ(screenFrom(result.screen, "WRITING MARRIAGE INFORMATION"),
            "WRITING MARRIAGE INFORMATION\n\n 1 \nPROBLEM - CHILD NUMBER IS 0\n 2 \n"
            "PROBLEM - CHILD NUMBER IS 0\n 3 \n 4 \n\n\nFINISHED\n");
  EXPECT_EQ(result.pauses, (std::vector<int>{1, 5, 5, 2}));
}

TEST(FamilyRecordsTest, ParentWithoutChildEntries) {
  // The children name both parents, but only the wife's card lists them.
  PersonCard husband = personCard(1, "DOE,JOHN##");
  husband.spouses = {{2, {}, ""}};
  PersonCard wife = personCard(2, "ROE,ANN##");
  // The wife's card is used only when the husband's number is not above 0. Here card 1 is chosen,
  // so the entry for child 3 on card 2 is not looked at.
  wife.children = {3};
  PersonCard child = personCard(1, "DOE,KIM##");
  child.parents = {{1}, {2}};
  for (bool stirpex : {true, false}) {
    SCOPED_TRACE(stirpex ? "Stirpex" : "Cognata");
    CardFileBuilder builder = stirpex ? CardFileBuilder::stirpex() : CardFileBuilder::cognata();
    builder.person(1, husband).person(2, wife).person(3, child);
    ConversionResult result = convert(stirpex ? stirpexVariant() : cognataVariant(), builder);
    std::string tail = stirpex ? " 2 \n\n\nFINISHED\n"
                               : "\nSTOP in writing the family records\n"
                                 "Hit any key to return to system\n";
    EXPECT_EQ(screenFrom(result.screen, "WRITING MARRIAGE INFORMATION"),
              "WRITING MARRIAGE INFORMATION\n\n 1 \n\aTHIS PERSON'S PARENT HAD NO KIDS!\n" + tail);
    EXPECT_EQ(result.pauses[result.pauses.size() - (stirpex ? 2 : 1)], 4);
    if (stirpex) {
      ASSERT_EQ(result.exitCode, 0);
      EXPECT_EQ(result.gedcom->substr(result.gedcom->find("0 @F1@")),
                crlf({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "0 TRLR"}));
    } else {
      EXPECT_EQ(result.exitCode, 1);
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
  // The pair (-5, -2) is no end mark, since only two zeros end the loop. It gets a record without
  // HUSB or WIFE, and its children are sought on card -2, because a husband not above 0 hands the
  // choice to the wife's number whatever that is.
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
    for (auto [n, flag] : {std::pair{2, 17}, {3, 9}, {4, 24}}) {
      PersonCard parent = personCard(flag, "OLD,CARD##");
      parent.children = {1};
      builder.person(n, parent);
    }
    PassFixture pass(stirpexVariant(), builder.bytes(), 0, 512, 1027);
    int m = pass.tables().addMarriage(c.husband, c.wife);
    // The tables must hold a child. Without one writeFamilies would go on to the next marriage
    // before reading the card, and no row would reach writeChildren.
    pass.tables().addChild(m, 1);
    writeFamilies(pass.run());
    EXPECT_EQ(pass.screen(), "\nWRITING MARRIAGE INFORMATION\n\n 1 \n" + c.screen + " 2 \n");
    std::string lines = c.lines.empty() ? "" : c.lines + "\r\n";
    std::string head = c.husband > 0 ? "1 HUSB @I" + std::to_string(c.husband) + "@\r\n"
                                     : (c.wife > 0 ? "1 WIFE @I700@\r\n" : "");
    EXPECT_EQ(pass.gedcom(), "0 @F1@ FAM\r\n" + head + lines);
  }
}

}  // namespace
}  // namespace gedconv
