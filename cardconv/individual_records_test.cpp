// The individual records, run through whole conversions of small files.
#include "cardconv/individual_records.h"

#include <gtest/gtest.h>

#include "cardconv/byte_reader.h"
#include "cardconv/card_layout.h"
#include "cardconv/testing/card_encoder.h"
#include "cardconv/testing/conversion_harness.h"
#include "common/testing/gedcom_text.h"

namespace gedconv {
namespace {

using test::crlf;
using test::recordOf;

// The variant and the layout of the test file are chosen by the same flag, here and in builderFor.
// They must agree, since Stirpex reads its geometry from a header and Cognata uses fixed values.
const CardVariant& variantOf(bool stirpex) { return stirpex ? stirpexVariant() : cognataVariant(); }

CardFileBuilder builderFor(bool stirpex) {
  return stirpex ? CardFileBuilder::stirpex() : CardFileBuilder::cognata();
}

ConversionResult convert(bool stirpex, const CardFileBuilder& builder) {
  return convertStraight(variantOf(stirpex), builder);
}

// The marriages are numbered as the cards are read: card 10 gives (10, 11) as 1 and (10, 20) as 2,
// card 11 repeats the first pair, and card 12 gives (12, 13) as 3. Peter is therefore a spouse in
// family 3 and a child in family 1.
TEST(IndividualRecordsTest, WorkedExampleInBothVariants) {
  for (bool stirpex : {true, false}) {
    SCOPED_TRACE(stirpex ? "Stirpex" : "Cognata");
    PersonCard father = personCard(1, "DOE,JOHN##");
    father.spouses = {{11, {}, ""}, {20, {}, ""}};
    father.children = {12};
    PersonCard mother = personCard(2, "ROE,ANN##");
    mother.spouses = {{10, {}, ""}};
    PersonCard peter = personCard(1, "DOE,PETER##");
    peter.occupation = "FARMER";
    peter.birth = {{5, 1, 1890}, "BOSTON"};
    peter.burial = {{}, "SALEM"};
    peter.notes = "AB\nCD";
    peter.spouses = {{13, {}, ""}};
    peter.parents = {{10}, {11}};
    CardFileBuilder builder = builderFor(stirpex);
    builder.person(10, father).person(11, mother).person(12, peter);

    ConversionResult result = convert(stirpex, builder);
    ASSERT_EQ(result.exitCode, 0) << result.screen;
    EXPECT_EQ(recordOf(*result.gedcom, "@I12@"),
              crlf({"0 @I12@ INDI", "1 NAME PETER /DOE/", "1 SEX M", "1 OCCU FARMER", "1 BIRT",
                    "2 DATE 05 JAN 1890", "2 PLAC BOSTON", "1 BURI", "2 PLAC SALEM", "1 NOTE AB",
                    "1 NOTE CD", "1 FAMS @F3@", "1 FAMC @F1@"}));
  }
}

TEST(IndividualRecordsTest, FieldsOfOneCard) {
  struct Case {
    const char* label;
    PersonCard card;
    std::string record;  // after the record line and the NAME line
  };
  // Builds Ann's card and lets the case change it, so that each case shows just the fields it is
  // about.
  auto with = [](auto change) {
    PersonCard card = personCard(2, "DOE,ANN##");
    change(card);
    return card;
  };
  // Trimming takes blanks off the end only: the occupation keeps its two leading blanks, which
  // follow the one after OCCU. An unrecorded sex is written as a blank, so the SEX line ends in
  // two.
  const Case cases[] = {
      {"nothing but name and sex", with([](PersonCard&) {}), crlf({"1 SEX F"})},
      {"sex not recorded: two blanks", with([](PersonCard& c) { c.flag = 0; }), crlf({"1 SEX  "})},
      {"flag 6 is female", with([](PersonCard& c) { c.flag = 6; }), crlf({"1 SEX F"})},
      {"occupation trimmed", with([](PersonCard& c) { c.occupation = "  SMITH OF ARMS"; }),
       crlf({"1 SEX F", "1 OCCU   SMITH OF ARMS"})},
      {"occupation of blanks only", with([](PersonCard& c) { c.occupation = " "; }),
       crlf({"1 SEX F"})},
      {"occupation whose first byte is 0", with([](PersonCard& c) {
         // The patch puts 0 over the X, so FARMER still lies in the field behind it. No OCCU line
         // may appear, which shows that the first byte alone decides.
         c.occupation = "XFARMER";
         c.patches = {{card_layout::kOccupation, 0}};
       }),
       crlf({"1 SEX F"})},
      {"event with a date only", with([](PersonCard& c) {
         c.death = {{12, 3, 1850}, ""};
       }),
       crlf({"1 SEX F", "1 DEAT", "2 DATE 12 MAR 1850"})},
      {"event with a place only", with([](PersonCard& c) {
         c.birth = {{}, "KENT, ENGLAND"};
       }),
       crlf({"1 SEX F", "1 BIRT", "2 PLAC KENT, ENGLAND"})},
      {"place whose first byte is 0 is empty", with([](PersonCard& c) {
         // The same trick as for the occupation: BOSTON stays in the place field after a first
         // byte of 0. The date is unaffected, so the event is still written.
         c.birth = {{1, 1, 1800}, "XBOSTON"};
         c.patches = {{card_layout::kBirth + card_layout::kEventPlace, 0}};
       }),
       crlf({"1 SEX F", "1 BIRT", "2 DATE 01 JAN 1800"})},
      {"place of 25 bytes, year below 1000", with([](PersonCard& c) {
         // Month 13 has no name and leaves three blanks between the two separating ones, which
         // makes five in a row. The year 850 is written with its three digits, without padding.
         c.burial = {{9, 13, 850}, "ABCDEFGHIJKLMNOPQRSTUVWXY"};
       }),
       crlf({"1 SEX F", "1 BURI", "2 DATE 09     850", "2 PLAC ABCDEFGHIJKLMNOPQRSTUVWXY"})},
      {"all three events in order", with([](PersonCard& c) {
         // The events are set here in reverse, so the expected order of birth, death and burial
         // comes from the converter. Month 0 is shown as blanks, as month 13 is.
         c.burial = {{3, 0, 1901}, "C"};
         c.death = {{2, 0, 1901}, "B"};
         c.birth = {{1, 0, 1801}, "A"};
       }),
       crlf({"1 SEX F", "1 BIRT", "2 DATE 01     1801", "2 PLAC A", "1 DEAT", "2 DATE 02     1901",
             "2 PLAC B", "1 BURI", "2 DATE 03     1901", "2 PLAC C"})},
      {"line end bytes inside a place become blanks", with([](PersonCard& c) {
         // A line end copied from the card would split the PLAC line in two and break the GEDCOM
         // structure.
         c.birth = {{}, "OLD\rTOWN\nEND"};
       }),
       crlf({"1 SEX F", "1 BIRT", "2 PLAC OLD TOWN END"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CardFileBuilder builder = CardFileBuilder::cognata();
    builder.person(1, c.card);
    ConversionResult result = convert(false, builder);
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(recordOf(*result.gedcom, "@I1@"),
              crlf({"0 @I1@ INDI", "1 NAME ANN /DOE/"}) + c.record);
  }
}

// Places card 1 so that a cache block ends inside one chosen field at a time. A field that crosses
// the border cannot be looked at in place and goes through the spare buffer, and the record must
// come out the same either way.
TEST(IndividualRecordsTest, FieldsThatABlockOfTheByteCacheEndsInsideReadAsAnyOther) {
  namespace cl = card_layout;
  PersonCard peter = personCard(1, "DOE,PETER##");  // name length 10
  peter.occupation = "FARMER";
  peter.birth = {{5, 1, 1890}, "BOSTON"};
  peter.death = {{7, 2, 1950}, "SALEM"};
  peter.burial = {{8, 3, 1950}, "LYNN"};
  peter.notes = "AB\nCD";
  peter.parents = {{2}, {3}};
  // The 10 is the stored length of Peter's name. The burial field, the link entries and the notes
  // all lie behind the name, so their offsets grow with it.
  const int burial = cl::kBurialAfterName + 10;
  const int entries = cl::kStirpexLinkStart + 10;  // no spouse slots
  // Peter has two parent entries and no children, so the notes begin two entries after the start
  // of the link area.
  const int notes = entries + 2 * cl::kEntrySize;
  struct Case {
    const char* label;
    int firstByteOfTheNextBlock;  // card offset
  };
  const Case cases[] = {
      {"no field (the card begins a block)", 0},
      {"the name", cl::kName + 3},
      {"the occupation", cl::kOccupation + 2},
      {"the date of birth", cl::kBirth + cl::kEventDate + 1},
      {"the place of birth", cl::kBirth + cl::kEventPlace + 3},
      {"the date of death", cl::kDeath + cl::kEventDate + 2},
      {"the place of burial", burial + cl::kEventPlace + 1},
      {"the counts, after the spouse count", cl::kSpouseCount + 1},
      {"the counts, before the child count", cl::kChildCount},
      {"the first parent entry", entries + 1},
      {"the second parent entry", entries + cl::kEntrySize + 2},
      {"the notes", notes + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Card 1 is placed so that the block boundary falls where the case says.
    const int cardSize = 512;
    // Card 1 begins one card size and 2 bytes after the start offset. Solving for the start offset
    // puts the chosen byte of card 1 exactly on the first byte of the next block; for the case
    // with offset 0 this gives the block size minus 514.
    const auto startOffset =
        static_cast<int>(ByteReader::kBlockSize) - c.firstByteOfTheNextBlock - cardSize - 2;
    CardFileBuilder builder = CardFileBuilder::stirpex(cardSize, startOffset);
    builder.person(1, peter)
        .person(2, personCard(1, "DOE,JOHN##"))
        .person(3, personCard(2, "ROE,ANN##"));
    // Guards the arithmetic above. If the builder placed the cards differently, the border would
    // miss the field and the case would pass without testing anything.
    ASSERT_EQ(builder.cardOffset(1) + c.firstByteOfTheNextBlock, ByteReader::kBlockSize);
    ConversionResult result = convert(true, builder);
    ASSERT_EQ(result.exitCode, 0) << result.screen;
    // One text serves all cases, since the place of the block border must not show in the output.
    // The family in the last line comes from Peter's own parent entries; neither parent's card
    // lists a spouse or a child.
    EXPECT_EQ(recordOf(*result.gedcom, "@I1@"),
              crlf({"0 @I1@ INDI", "1 NAME PETER /DOE/", "1 SEX M", "1 OCCU FARMER", "1 BIRT",
                    "2 DATE 05 JAN 1890", "2 PLAC BOSTON", "1 DEAT", "2 DATE 07 FEB 1950",
                    "2 PLAC SALEM", "1 BURI", "2 DATE 08 MAR 1950", "2 PLAC LYNN", "1 NOTE AB",
                    "1 NOTE CD", "1 FAMC @F1@"}));
  }
}

// A line feed ends a piece of notes, and so does a length of 78 bytes. Each piece that is not
// empty after trimming becomes a NOTE line of its own.
TEST(IndividualRecordsTest, NotePieces) {
  struct Case {
    const char* label;
    std::string notes;
    std::string lines;
  };
  const std::string a78(78, 'A');
  // 160 bytes give pieces of 78, 78 and 4. In the control byte case \x13 is 19 and is dropped,
  // while \x14 and \x1f are 20 and 31 and stay. Its literals are split after \x13 and \x1f because
  // the letters B and D that follow would be read as hexadecimal digits.
  const Case cases[] = {
      {"empty piece between two line feeds", "AB\n\nCD", crlf({"1 NOTE AB", "1 NOTE CD"})},
      {"160 bytes without a line feed", std::string(160, 'A'),
       crlf({"1 NOTE " + a78, "1 NOTE " + a78, "1 NOTE AAAA"})},
      {"a piece of blanks is not written", "   \nX  \n", crlf({"1 NOTE X"})},
      {"carriage return and control bytes dropped, 20..31 kept",
       "A\x01\x09\x0b\x13"
       "B\r\nC\x14\x1f"
       "D",
       crlf({"1 NOTE AB",
             "1 NOTE C\x14\x1f"
             "D"})},
      {"a piece cut at 78 bytes ends with its blanks trimmed",
       std::string(70, 'A') + std::string(8, ' ') + "B",
       crlf({"1 NOTE " + std::string(70, 'A'), "1 NOTE B"})},
      {"bytes above 127 and @ are text", "\xe9t\xe9 @ home", crlf({"1 NOTE \xe9t\xe9 @ home"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PersonCard card = personCard(1, "DOE,JOHN##");
    card.notes = c.notes;
    CardFileBuilder builder = CardFileBuilder::cognata();
    builder.person(1, card);
    ConversionResult result = convert(false, builder);
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(recordOf(*result.gedcom, "@I1@"),
              crlf({"0 @I1@ INDI", "1 NAME JOHN /DOE/", "1 SEX M"}) + c.lines);
  }
}

// Follows notes from card to card through the continuation links and checks that each way a chain
// can end, or fail to end, still gives a finite text.
TEST(IndividualRecordsTest, NotesRunOnThroughTheContinuationChain) {
  struct Case {
    const char* label;
    int firstLink;
    int secondNext;
    int thirdNext;
    std::string lines;
  };
  const std::string a78(78, 'A');
  // Card 1 holds 200 A's and then zero bytes; card 2 "B..." and card 3
  // "THREE" follow in the chain as the links say.
  const std::string piece = std::string(44, 'A') + "BBBB";
  // The three numbers are the links held by cards 1, 2 and 3. In the looping case card 3 points
  // back to card 2, and BBBB may still appear only once. A link to card 1, to card 700 or to card
  // -2 ends the chain after card 2, so THREE is missing there.
  const Case cases[] = {
      {"no chain", 0, 0, 0,
       crlf({"1 NOTE " + a78, "1 NOTE " + a78, "1 NOTE " + std::string(44, 'A')})},
      {"a piece made of two cards", 2, 3, 0,
       crlf({"1 NOTE " + a78, "1 NOTE " + a78, "1 NOTE " + piece, "1 NOTE THREE"})},
      {"a chain that loops is read once", 2, 3, 2,
       crlf({"1 NOTE " + a78, "1 NOTE " + a78, "1 NOTE " + piece, "1 NOTE THREE"})},
      {"a chain back to the start card ends", 2, 1, 0,
       crlf({"1 NOTE " + a78, "1 NOTE " + a78, "1 NOTE " + piece})},
      {"a link beyond the file ends the chain", 2, 700, 0,
       crlf({"1 NOTE " + a78, "1 NOTE " + a78, "1 NOTE " + piece})},
      {"a link before the file ends the chain", 2, -2, 0,
       crlf({"1 NOTE " + a78, "1 NOTE " + a78, "1 NOTE " + piece})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PersonCard card = personCard(1, "DOE,JOHN##");
    card.notes = std::string(200, 'A');
    card.continuation = c.firstLink;
    CardFileBuilder builder = CardFileBuilder::cognata();
    // Card 3 is in the file in every case, even where no link leads to it, so its text can reach
    // the record only through the chain.
    builder.person(1, card)
        .continuation(2, {.next = c.secondNext, .notes = "BBBB\n"})
        .continuation(3, {.next = c.thirdNext, .notes = "THREE"});
    ConversionResult result = convert(false, builder);
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(recordOf(*result.gedcom, "@I1@"),
              crlf({"0 @I1@ INDI", "1 NAME JOHN /DOE/", "1 SEX M"}) + c.lines);
    // Continuation cards are no persons.
    EXPECT_EQ(recordOf(*result.gedcom, "@I2@"), "");
  }
}

// Checks that a person gets the links of all marriages in the tables, including those entered on
// the other partner's card alone.
TEST(IndividualRecordsTest, SpouseFamiliesByRoleInAscendingOrder) {
  PersonCard man = personCard(1, "DOE,JOHN##");
  man.spouses = {{20, {}, ""}, {21, {}, ""}};
  PersonCard other = personCard(1, "ROE,JIM##");
  other.spouses = {{22, {}, ""}};
  // Flag 0 records no sex. Such a person is treated as a wife, so the entry for person 1 becomes
  // the marriage (1, 3) with this card in second place.
  PersonCard unsexed = personCard(0, "POE,LEE##");
  unsexed.spouses = {{1, {}, ""}};
  PersonCard woman = personCard(2, "LOE,SUE##");
  // The woman's card names both men, while neither man's card names her. Families 5 and 6 must
  // still turn up with the men as husbands.
  woman.spouses = {{1, {}, ""}, {2, {}, ""}};
  CardFileBuilder builder = CardFileBuilder::cognata();
  builder.person(1, man).person(2, other).person(3, unsexed).person(4, woman);
  ConversionResult result = convert(false, builder);
  ASSERT_EQ(result.exitCode, 0);
  // Marriages: 1 (1,20), 2 (1,21), 3 (2,22), 4 (1,3), 5 (1,4), 6 (2,4).
  EXPECT_EQ(recordOf(*result.gedcom, "@I1@"),
            crlf({"0 @I1@ INDI", "1 NAME JOHN /DOE/", "1 SEX M", "1 FAMS @F1@", "1 FAMS @F2@",
                  "1 FAMS @F4@", "1 FAMS @F5@"}));
  // The lookup uses the wife's side for a person of unknown sex, which matches the way the
  // marriage was recorded, so family 4 is found.
  EXPECT_EQ(recordOf(*result.gedcom, "@I3@"),
            crlf({"0 @I3@ INDI", "1 NAME LEE /POE/", "1 SEX  ", "1 FAMS @F4@"}));
  EXPECT_EQ(recordOf(*result.gedcom, "@I4@"),
            crlf({"0 @I4@ INDI", "1 NAME SUE /LOE/", "1 SEX F", "1 FAMS @F5@", "1 FAMS @F6@"}));
}

TEST(IndividualRecordsTest, PersonNumbersZeroAndNegative) {
  // Card 1 says person 0; card 2, a woman married to nobody, makes the
  // marriage (0, 2); card 3 says person -3 (0xFFFD); card 4 has a high
  // byte above 30.
  PersonCard nobody = personCard(1, "NULL,NED##");
  // Overrides the number on the card, which otherwise follows from the card's place in the file.
  nobody.personNumber = 0;
  PersonCard wife = personCard(2, "DOE,ANN##");
  // A spouse number of 0 is kept as a marriage: with wife 2 the pair is not the end mark, so it
  // counts as family 1.
  wife.spouses = {{0, {}, ""}};
  PersonCard negative = personCard(2, "NEG,NELL##");
  negative.personNumber = 0xFFFD;
  PersonCard high = personCard(1, "HIGH,HAL##");
  // The high byte 0x1F is 31. Cognata reads 31 * 256 + 5 = 7941, while Stirpex takes a high byte
  // above 30 as 0.
  high.personNumber = 0x1F05;

  CardFileBuilder cognata = CardFileBuilder::cognata();
  cognata.person(1, nobody).person(2, wife).person(3, negative).person(4, high);
  ConversionResult result = convert(false, cognata);
  ASSERT_EQ(result.exitCode, 0);
  // Person 0 is the husband of (0, 2), but never of the end mark.
  EXPECT_EQ(recordOf(*result.gedcom, "@I0@"),
            crlf({"0 @I0@ INDI", "1 NAME NED /NULL/", "1 SEX M", "1 FAMS @F1@"}));
  EXPECT_EQ(recordOf(*result.gedcom, "@I-3@"),
            crlf({"0 @I-3@ INDI", "1 NAME NELL /NEG/", "1 SEX F"}));
  EXPECT_NE(recordOf(*result.gedcom, "@I7941@"), "");
  // In the counter the minus sign of -3 takes the place of the blank that stands before the other
  // numbers.
  EXPECT_NE(screenFrom(result.screen, "Reading person number ")
                .find("\n\r 0 \n\r 2 \n\r-3 \n\r 7941 \n\nWRITING"),
            std::string::npos);

  // The card with the negative number is left out, so here the high number is on card 3.
  CardFileBuilder stirpex = CardFileBuilder::stirpex();
  stirpex.person(1, nobody).person(2, wife).person(3, high);
  result = convert(true, stirpex);
  ASSERT_EQ(result.exitCode, 0);
  // Stirpex writes no record for person 0, nor for a number that reads as 0.
  EXPECT_EQ(*result.gedcom, crlf({"0 HEAD", "0 @I2@ INDI", "1 NAME ANN /DOE/", "1 SEX F",
                                  "1 FAMS @F1@", "0 @F1@ FAM", "1 WIFE @I2@", "0 TRLR"}));
  // Card 3 shows as 0 on the counter, the same as card 1. The counter comes before the check that
  // skips person number 0, so both cards appear on the screen though neither gets a record.
  EXPECT_NE(
      screenFrom(result.screen, "Reading person number ").find("\n\r 0 \n\r 2 \n\r 0 \n\nWRITING"),
      std::string::npos);
}

// The counter runs for cards 2 and 3 as well, which hold no person and show 0. UNKNOWN SEX may
// come for card 1 alone: a deleted or continuation card is left before the sex is looked at, and
// flag 5 counts as a known sex.
TEST(IndividualRecordsTest, ScreenShowsEveryCardAndUnknownSex) {
  CardFileBuilder builder = CardFileBuilder::cognata();
  builder.person(1, personCard(0, "A,B##"))
      .deleted(2)
      .continuation(3, {})
      .person(4, personCard(5, "C,D##"));
  ConversionResult result = convert(false, builder);
  ASSERT_EQ(result.exitCode, 0);
  // Nobody here is married, so the first marriage number shown is already that of the end mark.
  EXPECT_EQ(screenFrom(result.screen, "Reading person number "),
            "Reading person number \n\n\r 1 \nUNKNOWN SEX\n\r 0 \n\r 0 \n\r 4 \n"
            "\nWRITING MARRIAGE INFORMATION\n\n 1 \n\n\nFINISHED\n");
}

}  // namespace
}  // namespace gedconv
