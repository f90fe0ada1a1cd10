// The reading pass, seen through the families it leaves and its screen.
#include "cardconv/card_reading.h"

#include <gtest/gtest.h>

#include "cardconv/testing/card_encoder.h"
#include "cardconv/testing/conversion_harness.h"
#include "common/testing/gedcom_text.h"

namespace gedconv {
namespace {

using test::crlf;
using test::recordOf;

// The reading pass's part of the screen.
std::string readingScreen(const ConversionResult& result, bool stirpex = false) {
  // The Stirpex heading ends right after the dash, while the Cognata one goes on with PASS 1, so
  // the search text depends on the variant.
  std::string screen =
      screenFrom(result.screen, stirpex ? "Reading file - \n" : "Reading file - PASS 1");
  // The cut falls just before the question for the GEDCOM file. When a run ends without asking it,
  // find gives npos and the rest of the screen is kept whole.
  return screen.substr(0, screen.find("\n\n\nWhat name"));
}

// The first bytes of `text`, as many as `prefix` has.
std::string head(const std::string& text, const std::string& prefix) {
  // A text shorter than the prefix comes back whole, so the comparison fails and shows both texts.
  return text.substr(0, prefix.size());
}

// The sex on a card decides which side of the pair its own person takes. Card 3 (male) gives (3,
// 7); card 7 (female) gives (3, 7) again and then (9, 7); card 8 gives (8, 9) and card 9 gives (9,
// 8). Five slots thus make four marriages, and SECOND is dropped because FIRST has already given
// (3, 7) its details.
TEST(CardReadingTest, OneMarriagePerOrderedPairInOrderOfFirstMention) {
  PersonCard husband = personCard(1, "DOE,JOHN##");  // card 3
  husband.spouses = {{7, {1, 5, 1900}, "FIRST"}};
  PersonCard wife = personCard(2, "ROE,ANN##");  // card 7
  wife.spouses = {{3, {2, 6, 1901}, "SECOND"}, {9, {3, 7, 1902}, "THIRD"}};
  PersonCard manA = personCard(1, "A,A##");  // card 8: two men marry each other
  manA.spouses = {{9, {}, ""}};
  PersonCard manB = personCard(1, "B,B##");  // card 9
  manB.spouses = {{8, {}, "B SIDE"}};
  CardFileBuilder builder = CardFileBuilder::cognata();
  builder.person(3, husband).person(7, wife).person(8, manA).person(9, manB);
  ConversionResult result = convertStraight(cognataVariant(), builder);
  ASSERT_EQ(result.exitCode, 0);
  // The comparison runs from the first family to the end of the file, so a family too many fails
  // the test as well.
  std::string families = result.gedcom->substr(result.gedcom->find("0 @F1@"));
  EXPECT_EQ(families, crlf({"0 @F1@ FAM", "1 HUSB @I3@",        "1 WIFE @I7@",
                            "1 MARR ",    "2 DATE 01 MAY 1900", "2 PLAC FIRST",  //
                            "0 @F2@ FAM", "1 HUSB @I9@",        "1 WIFE @I7@",
                            "1 MARR ",    "2 DATE 03 JUL 1902", "2 PLAC THIRD",  //
                            "0 @F3@ FAM", "1 HUSB @I8@",        "1 WIFE @I9@",   //
                            "0 @F4@ FAM", "1 HUSB @I9@",        "1 WIFE @I8@",
                            "1 MARR ",    "2 PLAC B SIDE",      "0 TRLR"}));
}

// Card 1 is read first, and its parent entries make the marriage (2, 3) without slot details. The
// slot on card 2 finds that marriage and fills them in; the slot on card 3 finds them filled, so
// ELSEWHERE is dropped. If only a new marriage took details, the CHURCH date would be lost.
TEST(CardReadingTest, CoupleMetFirstThroughAChildKeepsItsMarriageDate) {
  PersonCard child = personCard(2, "DOE,KIM##");  // card 1, before the parents
  child.parents = {{2}, {3}};
  PersonCard father = personCard(1, "DOE,JOHN##");
  father.spouses = {{3, {4, 8, 1870}, "CHURCH"}};
  father.children = {1};
  PersonCard mother = personCard(2, "ROE,ANN##");
  mother.spouses = {{2, {9, 9, 1999}, "ELSEWHERE"}};
  CardFileBuilder builder = CardFileBuilder::cognata();
  builder.person(1, child).person(2, father).person(3, mother);
  ConversionResult result = convertStraight(cognataVariant(), builder);
  ASSERT_EQ(result.exitCode, 0);
  EXPECT_EQ(recordOf(*result.gedcom, "@F1@"),
            crlf({"0 @F1@ FAM", "1 HUSB @I2@", "1 WIFE @I3@", "1 MARR ", "2 DATE 04 AUG 1870",
                  "2 PLAC CHURCH", "1 CHIL @I1@"}));
}

TEST(CardReadingTest, TheFirstSlotOfAMarriageGivesItsDetailsAlsoAmongRepeatedSlots) {
  // Slots naming one spouse again and again, in runs and apart.
  PersonCard husband = personCard(1, "DOE,JOHN##");  // card 1
  // Slots 2 and 4 repeat the spouse of the slot before and are passed over without a look-up.
  // Slots 5 and 6 differ from their neighbours, so they are looked up and find marriages that have
  // their details already.
  husband.spouses = {{2, {1, 1, 1901}, "FIRST"},  {2, {2, 2, 1902}, "AGAIN"},
                     {3, {3, 3, 1903}, "SECOND"}, {3, {}, ""},
                     {2, {4, 4, 1904}, "LATER"},  {3, {5, 5, 1905}, "LAST"}};
  PersonCard wife = personCard(2, "ROE,ANN##");  // card 2, a slot for card 1 only
  // Both slots of the woman's card give the pair (1, 2), which card 1 has entered with its
  // details, so they change nothing.
  wife.spouses = {{1, {6, 6, 1906}, "HERS"}, {1, {7, 7, 1907}, "HERS AGAIN"}};
  CardFileBuilder builder = CardFileBuilder::cognata();
  builder.person(1, husband).person(2, wife).person(3, personCard(2, "POE,EVE##"));
  ConversionResult result = convertStraight(cognataVariant(), builder);
  ASSERT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.gedcom->substr(result.gedcom->find("0 @F1@")),
            crlf({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR ", "2 DATE 01 JAN 1901",
                  "2 PLAC FIRST",  //
                  "0 @F2@ FAM", "1 HUSB @I1@", "1 WIFE @I3@", "1 MARR ", "2 DATE 03 MAR 1903",
                  "2 PLAC SECOND", "0 TRLR"}));
}

TEST(CardReadingTest, RunsOfSlotsNamingOneSpouseOfEveryLength) {
  // A run of r slots naming spouse 2, the first of them dated, then a run
  // of r naming spouse 3 up to the last slot, then (on the second card) the
  // same after one slot of its own: each run gives one marriage, with the
  // details of its first slot, however long the runs are.
  for (int r = 1; r <= 11; ++r) {
    // After the first slot of a run, r - 1 slots are left to pass over, by fours and then singly:
    // r = 5 takes one step of four, r = 11 takes two steps and two single slots. Lengths 1 to 11
    // cover zero, one and two steps of four, and each remainder after none and after one.
    SCOPED_TRACE(r);
    PersonCard husband = personCard(1, "DOE,JOHN##");  // card 1
    PersonCard other = personCard(1, "DOE,JIM##");     // card 4
    // This slot moves both runs of card 4 one place along and puts a different spouse ahead of the
    // first run.
    other.spouses.push_back({5, {9, 9, 1909}, "OWN"});
    for (PersonCard* card : {&husband, &other}) {
      // Only the first slot of a run has day 1 (day 3 in the next run), so details taken from a
      // later slot would show as 02 JAN or 04 MAR.
      for (int i = 0; i < r; ++i) card->spouses.push_back({2, {i == 0 ? 1 : 2, 1, 1901}, "FIRST"});
      for (int i = 0; i < r; ++i) card->spouses.push_back({3, {i == 0 ? 3 : 4, 3, 1903}, "SECOND"});
    }
    // With r = 11, card 4 has 23 slots, which take 805 bytes. A Cognata card has only 505, hence a
    // Stirpex file with large cards.
    CardFileBuilder builder = CardFileBuilder::stirpex(2048);
    builder.person(1, husband).person(2, personCard(2, "ROE,ANN##"));
    builder.person(3, personCard(2, "POE,EVE##"));
    builder.person(4, other).person(5, personCard(2, "LOE,LIZ##"));
    ConversionResult result = convertStraight(stirpexVariant(), builder);
    ASSERT_EQ(result.exitCode, 0);
    // Cards 1 and 4 both name spouses 2 and 3, but with different husbands, so the pairs stay
    // apart and five marriages result.
    EXPECT_EQ(result.gedcom->substr(result.gedcom->find("0 @F1@")),
              crlf({"0 @F1@ FAM",    "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR ", "2 DATE 01 JAN 1901",
                    "2 PLAC FIRST",  //
                    "0 @F2@ FAM",    "1 HUSB @I1@", "1 WIFE @I3@", "1 MARR ", "2 DATE 03 MAR 1903",
                    "2 PLAC SECOND",  //
                    "0 @F3@ FAM",    "1 HUSB @I4@", "1 WIFE @I5@", "1 MARR ", "2 DATE 09 SEP 1909",
                    "2 PLAC OWN",  //
                    "0 @F4@ FAM",    "1 HUSB @I4@", "1 WIFE @I2@", "1 MARR ", "2 DATE 01 JAN 1901",
                    "2 PLAC FIRST",  //
                    "0 @F5@ FAM",    "1 HUSB @I4@", "1 WIFE @I3@", "1 MARR ", "2 DATE 03 MAR 1903",
                    "2 PLAC SECOND", "0 TRLR"}));
  }
}

TEST(CardReadingTest, PairOfNobodiesRecordsNothing) {
  // Card 1 is person 0 with a dated slot to nobody: the pair (0, 0) finds the
  // end mark, which must not pass that date on to the next marriage, here
  // one made from the parent entries of card 2.
  PersonCard nobody = personCard(1, "NULL,NED##");
  // The pair is built from the number on the card, not from the card's place in the file. Left as
  // person 1, this slot would give (1, 0), a marriage that does take the date.
  nobody.personNumber = 0;
  nobody.spouses = {{0, {1, 1, 1800}, "NOWHERE"}};
  PersonCard child = personCard(1, "DOE,KIM##");
  child.parents = {{3}, {4}};
  PersonCard father = personCard(1, "DOE,JOHN##");
  father.children = {2};
  CardFileBuilder builder = CardFileBuilder::cognata();
  builder.person(1, nobody).person(2, child).person(3, father).person(4,
                                                                      personCard(2, "ROE,ANN##"));
  ConversionResult result = convertStraight(cognataVariant(), builder);
  ASSERT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.gedcom->substr(result.gedcom->find("0 @F1@")),
            crlf({"0 @F1@ FAM", "1 HUSB @I3@", "1 WIFE @I4@", "1 CHIL @I2@", "0 TRLR"}));
}

TEST(CardReadingTest, ParentsAreSortedByTheSexOnTheirOwnCards) {
  PersonCard child = personCard(0, "DOE,KIM##");  // card 1
  // Mother (5) named first; card 6 has no sex; an ignored entry names the
  // real father's brother (7); the later mother (4) wins over the earlier.
  child.parents = {{5}, {6}, {7, 1}, {3}, {4}};
  PersonCard father = personCard(33, "DOE,JOHN##");  // 33 counts as male
  father.children = {1};
  // Flag 6 lies in 4..7 and loses 4, which leaves 2, female. Flag 3 is unknown, so card 6 shows
  // UNKNOWN SEX and becomes neither parent.
  CardFileBuilder builder = CardFileBuilder::cognata();
  builder.person(1, child)
      .person(3, father)
      .person(4, personCard(6, "ROE,ANN##"))
      .person(5, personCard(2, "POE,EVE##"))
      .person(6, personCard(3, "X,Y##"))
      .person(7, personCard(1, "DOE,JIM##"));
  ConversionResult result = convertStraight(cognataVariant(), builder);
  ASSERT_EQ(result.exitCode, 0);
  const std::string expected =
      "Reading file - PASS 1\n 1 \nUNKNOWN SEX\nMOTHER \nUNKNOWN SEX\nIGNOR THIS PARENT\nFATHER\n"
      "MOTHER \n 2 \n";
  EXPECT_EQ(head(readingScreen(result), expected), expected);
  EXPECT_EQ(recordOf(*result.gedcom, "@F1@"),
            crlf({"0 @F1@ FAM", "1 HUSB @I3@", "1 WIFE @I4@", "1 CHIL @I1@"}));
  // Only the pair left at the end of the walk, (3, 4), is entered; the earlier mother makes no
  // family of her own.
  EXPECT_EQ(recordOf(*result.gedcom, "@F2@"), "");
}

TEST(CardReadingTest, StirpexGivesUpTheParentsOfACardWithABadParentCard) {
  struct Case {
    const char* label;
    int flag;
    std::string message;
  };
  // Flag 17 is 16 + 1 and 24 is 16 + 8. The deleted range is tested before the continuation range,
  // so 24 is reported as deleted.
  const Case cases[] = {
      {"deleted", 17, "PARENT CARD IS DELETED  xpz= 6147 "},
      {"deleted and continuation", 24, "PARENT CARD IS DELETED  xpz= 6147 "},
      {"continuation", 8, "PARENT IS NOT A START OF A CARD LINK  xpz= 6147 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PersonCard child = personCard(1, "DOE,KIM##");  // card 1
    // The father on card 3 is found before the bad card 10 is met, so the case shows that a parent
    // already found is given up too.
    child.parents = {{3}, {10}};
    PersonCard sibling = personCard(2, "DOE,SUE##");  // card 2
    sibling.parents = {{3}};
    PersonCard father = personCard(1, "DOE,JOHN##");
    father.children = {1, 2};
    PersonCard bad = personCard(c.flag, "GONE,GUS##");
    // Card 0 begins at the card base, so card 10 begins at 1027 + 10 * 512 = 6147, the xpz of the
    // messages.
    CardFileBuilder builder = CardFileBuilder::stirpex(512, 1024);  // card base 1027
    builder.person(1, child).person(2, sibling).person(3, father).person(10, bad);
    ConversionResult result = convertStraight(stirpexVariant(), builder);
    ASSERT_EQ(result.exitCode, 0);
    // The pass goes on with card 2 after the message. Card 4 is not set here and reads as a start
    // card of unknown sex.
    const std::string expected = "Reading file - \n 1 \nMALE\nFATHER\n" + c.message +
                                 "\n 2 \nFEMALE\nFATHER\n 3 \nMALE\n 4 \nUNKNOWN SEX\n";
    EXPECT_EQ(head(readingScreen(result, true), expected), expected);
    EXPECT_EQ(result.pauses, (std::vector<int>{1, 1, 1, 2}));  // banner, reading, individual, end
    // Card 1 is nobody's child; card 2 is its father's.
    EXPECT_EQ(recordOf(*result.gedcom, "@F1@"), crlf({"0 @F1@ FAM", "1 HUSB @I3@", "1 CHIL @I2@"}));
  }
}

TEST(CardReadingTest, CognataStopsAtABadParentCardBeforeAnyGedcomFile) {
  // Flag 16 is a deleted card; 9 is 8 + 1, a continuation card.
  for (int flag : {16, 9}) {
    SCOPED_TRACE(flag);
    PersonCard child = personCard(1, "DOE,KIM##");
    child.parents = {{2}};
    CardFileBuilder builder = CardFileBuilder::cognata();
    builder.person(1, child).person(2, personCard(flag, "GONE,GUS##"));
    ConversionResult result = convertStraight(cognataVariant(), builder);
    EXPECT_EQ(result.exitCode, 1);
    std::string message =
        flag == 16 ? "PARENT CARD IS DELETED" : "PARENT IS NOT A START OF A CARD LINK";
    EXPECT_EQ(screenFrom(result.screen, "Reading file - PASS 1"),
              "Reading file - PASS 1\n 1 \nMALE\n" + message +
                  "\n\nSTOP in reading the cards\nHit any key to return to system\n");
    // The card file is still the only file, since the run stops before a GEDCOM file is made.
    EXPECT_EQ(result.files, std::vector<std::string>{"SMITH.CRD"});
    EXPECT_EQ(result.keyWaits, 1);
  }
}

TEST(CardReadingTest, AtMostTwentyChildrenEachEnteredOnce) {
  CardFileBuilder builder = CardFileBuilder::cognata();
  PersonCard father = personCard(1, "DOE,JOHN##");
  PersonCard mother = personCard(2, "ROE,ANN##");
  father.spouses = {{2, {}, ""}};
  // Cards 3 to 23 are 21 children, one more than a family takes.
  for (int n = 3; n <= 23; ++n) {
    PersonCard child = personCard(2, "DOE,CHILD " + std::to_string(n) + "##");
    child.parents = {{1}, {2}};
    builder.person(n, child);
    father.children.push_back(n);
  }
  // Card 24 claims to be person 3 again.
  PersonCard twin = personCard(2, "DOE,TWIN##");
  twin.personNumber = 3;
  twin.parents = {{1}, {2}};
  builder.person(24, twin).person(1, father).person(2, mother);
  ConversionResult result = convertStraight(cognataVariant(), builder);
  ASSERT_EQ(result.exitCode, 0);
  std::string screen = readingScreen(result);
  // Card 24 brings no second message although the family is full, because person 3 is in it
  // already. The 25 appears because a card's number is shown before the test for the end of the
  // file.
  EXPECT_NE(screen.find(" 23 \nFEMALE\nFATHER\nMOTHER \nOVER 20 KIDS IN FAMILY\n 24 \nFEMALE\n"
                        "FATHER\nMOTHER \n 25 "),
            std::string::npos);
  std::string children;
  // Persons 3 to 22 are the twenty entered. Person 23 is left out, and person 3 stands once
  // despite the second card with that number.
  for (int n = 3; n <= 22; ++n) children += "1 CHIL @I" + std::to_string(n) + "@\r\n";
  EXPECT_EQ(recordOf(*result.gedcom, "@F1@"),
            crlf({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@"}) + children);
}

TEST(CardReadingTest, SlotPastTheCardKeepsEarlierSlotsAndSkipsTheParents) {
  // Cognata name of 10 bytes: link area at 278; slot 7 would end at 522.
  PersonCard crowded = personCard(1, "DOE,JOHN##");
  // Slot 6 covers offsets 453 to 487 and fits in the 505 bytes; slot 7 would begin at 488.
  for (int spouse = 11; spouse <= 17; ++spouse) crowded.spouses.push_back({spouse, {}, ""});
  crowded.parents = {{2}, {3}};
  PersonCard next = personCard(2, "ROE,ANN##");
  next.spouses = {{30, {}, ""}};
  CardFileBuilder builder = CardFileBuilder::cognata();
  builder.person(1, crowded).person(2, next).person(3, personCard(2, "ROE,EVE##"));
  ConversionResult result = convertStraight(cognataVariant(), builder);
  ASSERT_EQ(result.exitCode, 0);
  EXPECT_EQ(readingScreen(result),
            "Reading file - PASS 1\n 1 \nMALE\n\aPROBLEM - SO MANY MARRIAGES THAT NEED TO MODIFY "
            "THIS PROGRAM\n 2 \nFEMALE\n 3 \nFEMALE\n 4 ");
  EXPECT_EQ(result.pauses[1], 4);
  // Slots 1..6 make marriages 1..6; card 2's slot makes 7.
  EXPECT_EQ(recordOf(*result.gedcom, "@F6@"), crlf({"0 @F6@ FAM", "1 HUSB @I1@", "1 WIFE @I16@"}));
  // Had the parent entries of card 1 been walked, their marriage would have come before this one
  // and moved it to F8.
  EXPECT_EQ(recordOf(*result.gedcom, "@F7@"), crlf({"0 @F7@ FAM", "1 HUSB @I30@", "1 WIFE @I2@"}));
  EXPECT_EQ(recordOf(*result.gedcom, "@F8@"), "");
}

// Cognata cards of one man with five wives each: `marriages` in all.
CardFileBuilder manyMarriages(int marriages) {
  CardFileBuilder builder = CardFileBuilder::cognata();
  int wife = 1;
  for (int n = 1; wife <= marriages; ++n) {
    PersonCard man = personCard(1, "M,M##");
    // The wives are numbered from 10001 and no number is used twice, so each slot makes a new
    // marriage.
    for (int k = 0; k < 5 && wife <= marriages; ++k)
      man.spouses.push_back({10000 + wife++, {}, ""});
    builder.person(n, man);
  }
  return builder;
}

TEST(CardReadingTest, TablesHoldOneMarriageLessThanTheirLimit) {
  // At five to a card, 399 cards hold 1995 marriages and card 400 the last four, so marriage 1999
  // joins man 400 and wife 11999.
  ConversionResult full = convertStraight(cognataVariant(), manyMarriages(1999));
  ASSERT_EQ(full.exitCode, 0);
  EXPECT_EQ(recordOf(*full.gedcom, "@F1999@"),
            crlf({"0 @F1999@ FAM", "1 HUSB @I400@", "1 WIFE @I11999@"}));
  EXPECT_NE(full.screen.find("\n 1999 \n 2000 \n\n\nFINISHED\n"), std::string::npos);

  // The one marriage more is the fifth slot of card 400, so the run fails there, after MALE is
  // shown.
  ConversionResult over = convertStraight(cognataVariant(), manyMarriages(2000));
  EXPECT_EQ(over.exitCode, 1);
  EXPECT_NE(over.screen.find("\n 400 \nMALE\nPROBLEM - TOO MANY MARRIAGES FOR THIS PROGRAM\n\n"
                             "Subscript out of range in reading the cards\n"
                             "Hit any key to return to system\n"),
            std::string::npos);
  EXPECT_EQ(over.files, std::vector<std::string>{"SMITH.CRD"});
}

}  // namespace
}  // namespace gedconv
