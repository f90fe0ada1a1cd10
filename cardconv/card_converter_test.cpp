// Damaged card files: every run ends with a complete GEDCOM file (exit 0)
// or a clear message with exit 1 and no GEDCOM file, never a crash or hang.
// And the card file is opened once.
#include <gtest/gtest.h>

#include <random>

#include "cardconv/card_layout.h"
#include "cardconv/testing/card_encoder.h"
#include "cardconv/testing/card_programs.h"
#include "cardconv/testing/conversion_harness.h"
#include "common/testing/clean_end.h"
#include "common/testing/gedcom_text.h"

namespace gedconv {
namespace {

using test::crlf;
using test::recordOf;

// A small family: parents 1 and 2, notes on a chain (card 3), children 4
// and 5. The last card is a person's, so that no cut of the file can make
// more persons than the whole file has.
CardFileBuilder family(CardFileBuilder builder) {
  PersonCard father = personCard(1, "DOE,JOHN##");
  father.spouses = {{2, {12, 6, 1880}, "BOSTON"}};
  father.children = {4, 5};
  father.birth = {{1, 2, 1850}, "SALEM"};
  father.notes = "FARMER ALL HIS LIFE\nSEE NEXT CARD";
  father.continuation = 3;
  PersonCard mother = personCard(2, "ROE,ANN##");
  mother.spouses = {{1, {}, ""}};
  mother.children = {4, 5};
  PersonCard son = personCard(1, "DOE,TOM##");
  son.parents = {{1}, {2}};
  PersonCard daughter = personCard(2, "DOE,SUE##");
  daughter.parents = {{2}, {1}};
  builder.person(1, father).person(2, mother).person(4, son).person(5, daughter);
  builder.continuation(3, {.next = 0, .notes = "MOVED WEST IN 1890"});
  return builder;
}

int countOf(const std::string& text, const std::string& what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// The promise every run keeps, whatever the file holds: the shared check of
// the clean end and the GEDCOM lines, and the same seen field by field.
void expectCleanEnd(const ConversionResult& result) {
  EXPECT_EQ(test::brokenPromise(result, {"SMITH.CRD"}, "SMITH.GED", test::GedcomFlavour::kCard),
            "");
  EXPECT_EQ(result.openOutputs, 0);
  if (result.exitCode == 0) {
    ASSERT_TRUE(result.gedcom.has_value());
    EXPECT_EQ(result.gedcom->substr(0, 8), "0 HEAD\r\n");
    EXPECT_EQ(result.gedcom->substr(result.gedcom->size() - 8), "0 TRLR\r\n");
    EXPECT_EQ(result.files.size(), 2u);
  } else {
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(result.gedcom.has_value());
    EXPECT_EQ(result.files, std::vector<std::string>{"SMITH.CRD"});
    // A report, or the message of a structure that could not be found.
    const std::string endings[] = {
        "\nHit any key to return to system\n",
        "\nthe author of this program, together with a description of the problem.\n"};
    bool explained = false;
    for (const std::string& ending : endings) {
      explained =
          explained || (result.screen.size() >= ending.size() &&
                        result.screen.substr(result.screen.size() - ending.size()) == ending);
    }
    EXPECT_TRUE(explained) << result.screen.substr(result.screen.size() - 200);
  }
}

// Opening the card file is its existence check too: a run opens it once, so
// a file system that would refuse a second open changes nothing.
TEST(CardConverterTest, TheCardFileIsOpenedOnce) {
  for (const CardVariant* variant : {&stirpexVariant(), &cognataVariant()}) {
    SCOPED_TRACE(variant == &stirpexVariant() ? "Stirpex" : "Cognata");
    const std::string bytes = family(variant == &stirpexVariant() ? CardFileBuilder::stirpex()
                                                                  : CardFileBuilder::cognata())
                                  .bytes();
    const ConversionResult plain = runConversion(*variant, bytes, straightAnswers(*variant));
    ASSERT_EQ(plain.exitCode, 0) << plain.screen;

    MemoryFileSystem files;
    files.addFile("SMITH.CRD", bytes);
    files.failNext(MemoryFileSystem::Operation::kOpen, Failure::kTooManyFiles, 1);
    const ConversionResult once = runInMemory(
        [variant](Console& console, FileSystem& fileSystem) {
          return runCardProgram(*variant, console, fileSystem);
        },
        files, straightAnswers(*variant), "SMITH.GED");
    EXPECT_EQ(once.exitCode, 0) << once.screen;
    EXPECT_EQ(once.screen, plain.screen);
    EXPECT_EQ(once.gedcom, plain.gedcom);
  }
}

TEST(DamagedFilesTest, BrokenFiles) {
  struct Case {
    const char* label;
    bool stirpex;
    std::string bytes;
    int exitCode;
    std::string gedcomOrLastLine;  // the whole GEDCOM file, or the screen's last line
  };
  const CardFileBuilder cognataFamily = family(CardFileBuilder::cognata());
  const std::string cognata = cognataFamily.bytes();
  // The file cut after the first five bytes of card 5's name text.
  const size_t insideName5 =
      static_cast<size_t>(cognataFamily.cardOffset(5) + card_layout::kName + 5);
  std::string stirpex = family(CardFileBuilder::stirpex()).bytes();
  CardFileBuilder looping = family(CardFileBuilder::cognata());
  looping.continuation(3, {.next = 6, .notes = "A"}).continuation(6, {.next = 3, .notes = "B"});
  CardFileBuilder wrapped = family(CardFileBuilder::stirpex());
  wrapped.patchFile(0, 0xF0).patchFile(1, 0xFF).patchFile(2, 0xFF).patchFile(3, 0x7F);
  CardFileBuilder backwards = CardFileBuilder::cognata();
  PersonCard lost = personCard(2, "LOST,LINKS##");
  lost.parents = {{-2}, {-30000}};
  lost.spouses = {{-1, {}, ""}};
  lost.continuation = -2;
  backwards.person(1, lost);
  CardFileBuilder tiny = family(CardFileBuilder::stirpex(1, 1024));

  const Case cases[] = {
      {"empty Cognata file", false, "", 0, crlf({"0 HEAD", "0 TRLR"})},
      {"Cognata file shorter than card 1", false,
       cognata.substr(0, static_cast<size_t>(cognataFamily.cardOffset(1))), 0,
       crlf({"0 HEAD", "0 TRLR"})},
      {"Cognata file ending inside card 5's name", false, cognata.substr(0, insideName5), 0, ""},
      {"empty Stirpex file", true, "", 1,
       "the author of this program, together with a description of the problem."},
      {"Stirpex file cut before the card size", true, stirpex.substr(0, 19), 1,
       "the author of this program, together with a description of the problem."},
      {"looping continuation chain", false, looping.bytes(), 0, ""},
      {"links before the start of the file", false, backwards.bytes(), 0, ""},
      {"start offset beyond what the card base holds", true, wrapped.bytes(), 0, ""},
      {"cards of one byte", true, tiny.bytes(), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const CardVariant& variant = c.stirpex ? stirpexVariant() : cognataVariant();
    ConversionResult result = runConversion(variant, c.bytes, straightAnswers(variant));
    expectCleanEnd(result);
    EXPECT_EQ(result.exitCode, c.exitCode);
    if (c.gedcomOrLastLine.empty()) continue;
    if (c.exitCode == 0) {
      EXPECT_EQ(result.gedcom.value_or(""), c.gedcomOrLastLine);
    } else {
      std::string screen = result.screen.substr(0, result.screen.size() - 1);
      EXPECT_EQ(screen.substr(screen.rfind('\n') + 1), c.gedcomOrLastLine);
    }
  }
}

TEST(DamagedFilesTest, LoopingChainAndLinksBeforeTheFile) {
  CardFileBuilder looping = family(CardFileBuilder::cognata());
  looping.continuation(3, {.next = 6, .notes = "A"}).continuation(6, {.next = 3, .notes = "B"});
  ConversionResult result =
      runConversion(cognataVariant(), looping.bytes(), straightAnswers(cognataVariant()));
  expectCleanEnd(result);
  EXPECT_EQ(recordOf(result.gedcom.value_or(""), "@I1@"),
            crlf({"0 @I1@ INDI", "1 NAME JOHN /DOE/", "1 SEX M", "1 BIRT", "2 DATE 01 FEB 1850",
                  "2 PLAC SALEM", "1 NOTE FARMER ALL HIS LIFE", "1 NOTE SEE NEXT CARDAB",
                  "1 FAMS @F1@"}));

  CardFileBuilder backwards = CardFileBuilder::cognata();
  PersonCard lost = personCard(2, "LOST,LINKS##");
  lost.parents = {{-2}, {-30000}};
  lost.spouses = {{-1, {}, ""}};
  lost.continuation = -2;
  backwards.person(1, lost);
  result = runConversion(cognataVariant(), backwards.bytes(), straightAnswers(cognataVariant()));
  expectCleanEnd(result);
  // Cards -2 and -30000 read as zeros: parents of no sex, no note text. Card
  // -1 begins at position 106, inside the file, and is read as it stands.
  EXPECT_EQ(result.gedcom.value_or(""),
            crlf({"0 HEAD", "0 @I1@ INDI", "1 NAME LINKS /LOST/", "1 SEX F", "1 FAMS @F1@",
                  "0 @F1@ FAM", "1 WIFE @I1@", "0 TRLR"}));
}

TEST(DamagedFilesTest, CardCutShortReadsItsMissingBytesAsZeros) {
  const CardFileBuilder builder = family(CardFileBuilder::cognata());
  // Card 5 ends after 5 bytes of its name text of 9: "DOE,S" and zeros. Her
  // parent entries lay beyond the cut, so she is nobody's child.
  const size_t cut = static_cast<size_t>(builder.cardOffset(5) + card_layout::kName + 5);
  ConversionResult result = runConversion(cognataVariant(), builder.bytes().substr(0, cut),
                                          straightAnswers(cognataVariant()));
  expectCleanEnd(result);
  ASSERT_EQ(result.exitCode, 0);
  EXPECT_EQ(recordOf(*result.gedcom, "@I5@"),
            crlf({"0 @I5@ INDI", std::string("1 NAME S\0\0 /DOE/", 16), "1 SEX F"}));
  EXPECT_EQ(recordOf(*result.gedcom, "@F1@"),
            crlf({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR ", "2 DATE 12 JUN 1880",
                  "2 PLAC BOSTON", "1 CHIL @I4@"}));
}

TEST(DamagedFilesTest, EveryCutOfAFileEndsCleanly) {
  for (bool stirpex : {false, true}) {
    const CardVariant& variant = stirpex ? stirpexVariant() : cognataVariant();
    std::string bytes =
        family(stirpex ? CardFileBuilder::stirpex(256, 200) : CardFileBuilder::cognata()).bytes();
    ConversionResult whole = runConversion(variant, bytes, straightAnswers(variant));
    expectCleanEnd(whole);
    ASSERT_EQ(whole.exitCode, 0);
    int people = countOf(*whole.gedcom, " INDI\r\n");
    ASSERT_EQ(people, 4);
    for (size_t length = 0; length <= bytes.size(); ++length) {
      SCOPED_TRACE((stirpex ? "Stirpex cut at " : "Cognata cut at ") + std::to_string(length));
      ConversionResult result =
          runConversion(variant, bytes.substr(0, length), straightAnswers(variant));
      expectCleanEnd(result);
      if (result.gedcom) {
        EXPECT_LE(countOf(*result.gedcom, " INDI\r\n"), people);
      }
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(DamagedFilesTest, RandomlyDamagedBytesEndCleanly) {
  std::mt19937 random(20240611);
  for (bool stirpex : {false, true}) {
    const CardVariant& variant = stirpex ? stirpexVariant() : cognataVariant();
    const std::string bytes =
        family(stirpex ? CardFileBuilder::stirpex(256, 200) : CardFileBuilder::cognata()).bytes();
    std::uniform_int_distribution<size_t> at(0, bytes.size() - 1);
    std::uniform_int_distribution<int> value(0, 255);
    for (int round = 0; round < 150; ++round) {
      SCOPED_TRACE(round);
      std::string damaged = bytes;
      for (int k = 0; k < 8; ++k) damaged[at(random)] = static_cast<char>(value(random));
      expectCleanEnd(runConversion(variant, damaged, straightAnswers(variant)));
      if (::testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace gedconv
