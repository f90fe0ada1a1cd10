// The grammar of the converters' GEDCOM files: it accepts the files the suite
// writes and names the first line that is not one of the suite's lines.
#include "common/testing/gedcom_grammar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/gedcom_text.h"

namespace gedconv::test {
namespace {

// The cases below pick lines by their index, so adding or removing one here shifts them. The file
// also holds accepted edge values: an empty name, a blank sex code, a negative family pointer, the
// lowest 16-bit number, and pointers to individuals that have no record.
const std::vector<std::string> kCardFile = {
    "0 HEAD",        "0 @I1@ INDI",  "1 NAME JOHN /DOE/",  "1 SEX M",
    "1 OCCU FARMER", "1 BIRT",       "2 DATE 01 FEB 1850", "2 PLAC SALEM",
    "1 DEAT",        "2 PLAC SALEM", "1 NOTE A NOTE",      "1 NOTE MORE",
    "1 FAMS @F1@",   "1 FAMS @F2@",  "1 FAMC @F-3@",       "0 @I2@ INDI",
    "1 NAME ",       "1 SEX  ",      "0 @F1@ FAM",         "1 HUSB @I1@",
    "1 WIFE @I2@",   "1 MARR ",      "2 DATE 12 JUN 1880", "1 CHIL @I3@",
    "1 CHIL @I4@",   "0 @F2@ FAM",   "1 WIFE @I-32768@",   "1 MARR ",
    "0 TRLR"};

// Differs from the card file where ARBGED does: a sex code that is a raw byte, the marriage after
// the children and without a trailing blank, and a date of 11 blanks, which still has the required
// width.
const std::vector<std::string> kArbolixFile = {"0 HEAD",
                                               "0 @I1@ INDI",
                                               "1 NAME John  /Smith/",
                                               "1 SEX \x01",
                                               "1 BIRT",
                                               "2 DATE 12 JAN 1850",
                                               "2 PLAC Boston,,Mass",
                                               "1 FAMS @F1@",
                                               "0 @F1@ FAM",
                                               "1 HUSB @I1@",
                                               "1 CHIL @I3@",
                                               "1 MARR",
                                               "2 DATE            ",
                                               "0 TRLR"};

TEST(GedcomLineCheckTest, AcceptsWhatTheConvertersWrite) {
  EXPECT_EQ(gedcomFormatError(crlf(kCardFile), GedcomFlavour::kCard), "");
  EXPECT_EQ(gedcomFormatError(crlf(kArbolixFile), GedcomFlavour::kArbged), "");
  // A file without any record is complete too.
  EXPECT_EQ(gedcomFormatError(crlf({"0 HEAD", "0 TRLR"}), GedcomFlavour::kCard), "");
}

// Each case replaces or inserts one line of a valid file.
TEST(GedcomLineCheckTest, NamesTheFirstBadLine) {
  struct Case {
    const char* label;
    GedcomFlavour flavour;
    size_t at;  // index of the line replaced, or inserted before when `insert`
    bool insert;
    std::string line;
    std::string error;
  };
  const GedcomFlavour card = GedcomFlavour::kCard;
  const GedcomFlavour arb = GedcomFlavour::kArbged;
  // The lines tried lie just past a limit where there is one: 32768 for 16 bits, 79 bytes for a
  // note of 78, a date of 10 bytes for 11, and family 1 straight after family 1, since the numbers
  // must rise and not merely stay level.
  const Case cases[] = {
      {"unknown tag", card, 3, true, "1 SOUR X",
       "line 4 \"1 SOUR X\": a level 1 line this record cannot hold"},
      {"leading zero", card, 1, false, "0 @I01@ INDI",
       "line 2 \"0 @I01@ INDI\": a bad individual identifier"},
      {"minus zero", card, 12, false, "1 FAMS @F-0@",
       "line 13 \"1 FAMS @F-0@\": a bad family pointer"},
      {"beyond 16 bits", card, 19, false, "1 HUSB @I32768@",
       "line 20 \"1 HUSB @I32768@\": a bad individual pointer"},
      {"blank in an identifier", card, 19, false, "1 HUSB @I 1@",
       "line 20 \"1 HUSB @I 1@\": a bad individual pointer"},
      {"sex after occupation", card, 5, true, "1 SEX F",
       "line 6 \"1 SEX F\": a level 1 line out of order or repeated"},
      {"two names", card, 3, true, "1 NAME X",
       "line 4 \"1 NAME X\": a level 1 line out of order or repeated"},
      {"unknown sex code", card, 3, false, "1 SEX X",
       "line 4 \"1 SEX X\": a sex code other than M, F or a blank"},
      {"long note", card, 10, false, "1 NOTE " + std::string(79, 'N'),
       "line 11 \"1 NOTE " + std::string(79, 'N') + "\": a note piece too long"},
      {"place before date", card, 7, true, "2 DATE 1 JAN 1900",
       "line 8 \"2 DATE 1 JAN 1900\": a level 2 line out of order or repeated"},
      {"date after a pointer", card, 13, true, "2 DATE X",
       "line 14 \"2 DATE X\": a level 2 line not after an event"},
      {"event with a value", card, 5, false, "1 BIRT ",
       "line 6 \"1 BIRT \": a level 1 line this record cannot hold"},
      {"card marriage without its blank", card, 21, false, "1 MARR",
       "line 22 \"1 MARR\": a level 1 line this record cannot hold"},
      {"individual line in a family", card, 20, true, "1 NAME X",
       "line 21 \"1 NAME X\": a level 1 line this record cannot hold"},
      {"individual after the families", card, 25, false, "0 @I9@ INDI",
       "line 26 \"0 @I9@ INDI\": an individual after the families"},
      {"families out of order", card, 25, false, "0 @F1@ FAM",
       "line 26 \"0 @F1@ FAM\": family numbers not ascending"},
      {"family zero", card, 18, false, "0 @F0@ FAM",
       "line 19 \"0 @F0@ FAM\": a family number below 1"},
      {"line after the trailer", card, 29, true, "0 HEAD",
       "line 30 \"0 HEAD\": a line after the trailer"},
      {"no header", card, 0, false, "0 @I5@ INDI",
       "line 1 \"0 @I5@ INDI\": the file does not begin with 0 HEAD"},
      {"level 3", card, 7, false, "3 PLAC X", "line 8 \"3 PLAC X\": not a line of the format"},
      {"line break in a value", card, 2, false, "1 NAME A\rB",
       "line 3 \"1 NAME A\rB\": a line break inside the line"},
      {"occupation from ARBGED", arb, 4, true, "1 OCCU X",
       "line 5 \"1 OCCU X\": a level 1 line this record cannot hold"},
      {"ARBGED marriage before children", arb, 10, true, "1 MARR",
       "line 12 \"1 CHIL @I3@\": a level 1 line out of order or repeated"},
      {"ARBGED marriage with a blank", arb, 11, false, "1 MARR ",
       "line 12 \"1 MARR \": a level 1 line this record cannot hold"},
      {"ARBGED date of 10 bytes", arb, 5, false, "2 DATE 12 JAN 185",
       "line 6 \"2 DATE 12 JAN 185\": an Arbolix date that is not 11 bytes"},
      {"ARBGED sex of two bytes", arb, 3, false, "1 SEX MM",
       "line 4 \"1 SEX MM\": a sex code that is not one byte"},
      {"no blank after the level", card, 3, false, "1NAME X",
       "line 4 \"1NAME X\": not a GEDCOM line: the level number is not followed by one blank"},
      {"an identifier never closed", card, 1, false, "0 @I1 INDI",
       "line 2 \"0 @I1 INDI\": not a GEDCOM line: the identifier is not \"@\", printable ASCII "
       "characters, \"@\""},
      {"a record line with a value", card, 1, false, "0 @I1@ INDI X",
       "line 2 \"0 @I1@ INDI X\": not a record line of the format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A copy, so that the change made for one case does not reach the next.
    std::vector<std::string> lines = c.flavour == card ? kCardFile : kArbolixFile;
    if (c.insert) {
      // Inserting moves the later lines down by one. Index 29 equals the length of the card file,
      // so that case adds its line after the trailer.
      lines.insert(lines.begin() + static_cast<long>(c.at), c.line);
    } else {
      lines[c.at] = c.line;
    }
    // Comparing the full text also proves that no line before the one named was refused.
    EXPECT_EQ(gedcomFormatError(crlf(lines), c.flavour), c.error);
  }
}

TEST(GedcomLineCheckTest, WantsTheWholeFile) {
  const std::string complete = crlf(kCardFile);
  // Takes off the last CR LF only; the trailer's text is still there.
  EXPECT_EQ(gedcomFormatError(complete.substr(0, complete.size() - 2), GedcomFlavour::kCard),
            "the file does not end with CR LF");
  // "0 TRLR" with its CR LF is 8 bytes, so this removes exactly the trailer line. What is left
  // ends properly in CR LF and each line in it is accepted, which leaves the check at the end to
  // refuse it.
  EXPECT_EQ(gedcomFormatError(complete.substr(0, complete.size() - 8), GedcomFlavour::kCard),
            "the file does not end with 0 TRLR");
  // A lone LF does not split lines, so both texts arrive as one line. It is refused for the break
  // inside it before it is compared with the header.
  EXPECT_EQ(gedcomFormatError("0 HEAD\n0 TRLR\r\n", GedcomFlavour::kCard),
            "line 1 \"0 HEAD\n0 TRLR\": a line break inside the line");
  // An empty file fails at the test for the final CR LF, before any line is looked at.
  EXPECT_EQ(gedcomFormatError("", GedcomFlavour::kArbged), "the file does not end with CR LF");
}

}  // namespace
}  // namespace gedconv::test
