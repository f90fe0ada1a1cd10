/*
 * Converts small GEDCOM files held in memory and compares the whole result, byte for byte, with
 * the file expected. Most tests build their input as a list of lines that crlf() joins, pass it to
 * convert() for the bytes alone or to modernized() for the bytes and the Summary counts, and wrap
 * the expected body with modernFile(), which adds the header, the submitter record and the
 * trailer. Input that must be refused ends in a RunEnd exception instead, after which the test
 * takes the line number and the text from takeEndMessage().
 */
#include "gedmodern/modernize.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "common/testing/gedcom_text.h"
#include "gedmodern/early_end.h"
#include "gedmodern/run_gedmodern.h"
#include "gedmodern/testing/dos_bytes.h"
#include "platform/host_utf8_converter.h"

namespace gedconv {
namespace {

using test::crlf;
using test::dosBytes;

// Goes both into the conversion and into the expected header, so the tests hold for whatever
// version the build defines.
const std::string kVersion = GEDCONV_VERSION;

// The submitter is a parameter because its identifier depends on the input: the converter takes
// the first of @U1@, @U2@ and so on that no record has.
std::vector<std::string> modernHeader(const std::string& submitter = "@U1@") {
  return {"0 HEAD",
          "1 SOUR GEDCONV",
          "2 VERS " + kVersion,
          "2 NAME GEDCONV gedmodern",
          "1 GEDC",
          "2 VERS 5.5.1",
          "2 FORM LINEAGE-LINKED",
          "1 CHAR UTF-8",
          "1 SUBM " + submitter};
}

// The modern file for `body` (the lines between the header and the
// trailer, already in UTF-8).
std::string modernFile(const std::vector<std::string>& body,
                       const std::string& submitter = "@U1@") {
  // The identifier of the submitter stands in two places, the pointer in the header and the record
  // before the trailer, and the two must agree or the pointer leads nowhere.
  std::vector<std::string> lines = modernHeader(submitter);
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back("0 " + submitter + " SUBM");
  lines.push_back("1 NAME Unknown");
  lines.push_back("0 TRLR");
  return crlf(lines);
}

// The code page is 437 unless a test names another, so the escaped bytes in the inputs below are
// to be read as characters of that page.
Modernized modernized(std::string_view input, int codePage = 437) {
  return modernizeGedcom(input, codePage, kVersion);
}

std::string convert(std::string_view input, int codePage = 437) {
  return modernizeGedcom(input, codePage, kVersion).bytes;
}

// Some of the literals are cut in two after an escape because a hex escape takes in every hex
// digit that follows: without the cut, the "c" of "cker" would become part of \x84.
TEST(ModernizeTest, WritesTheHeaderAndConvertsEveryTextValue) {
  // The umlauts as the card converters write them in code page 437.
  std::string input = crlf({
      "0 HEAD",
      "0 @I1@ INDI",
      "1 NAME Hans /M\x81ller/",
      "1 SEX M",
      "1 OCCU B\x84"
      "cker",
      "1 BIRT",
      "2 DATE 05 JAN 1900",
      "2 PLAC K\x94ln",
      "1 NOTE Sch\x94ne Gr\x81\xE1"
      "e",
      "1 FAMS @F1@",
      "0 @I2@ INDI",
      "1 NAME Anna /B\x84r/",
      "1 SEX  ",
      "1 FAMS @F1@",
      "0 @F1@ FAM",
      "1 HUSB @I1@",
      "1 WIFE @I2@",
      "1 MARR ",
      "2 DATE 01 FEB 1920",
      "0 TRLR",
  });
  // The blank SEX comes out as U, while "1 MARR " keeps its blank at the end: its value is empty
  // but present, so it is written as a text of no characters after the full lead of the line. The
  // pointers pass through without a joiner.
  EXPECT_EQ(convert(input), modernFile({
                                "0 @I1@ INDI",
                                "1 NAME Hans /Müller/",
                                "1 SEX M",
                                "1 OCCU Bäcker",
                                "1 BIRT",
                                "2 DATE 05 JAN 1900",
                                "2 PLAC Köln",
                                "1 NOTE Schöne Grüße",
                                "1 FAMS @F1@",
                                "0 @I2@ INDI",
                                "1 NAME Anna /Bär/",
                                "1 SEX U",
                                "1 FAMS @F1@",
                                "0 @F1@ FAM",
                                "1 HUSB @I1@",
                                "1 WIFE @I2@",
                                "1 MARR ",
                                "2 DATE 01 FEB 1920",
                            }));
}

// Bytes 0x84, 0x94 and 0x81 give the same letters in both pages, but 0x9B is the cent sign in 437
// and ø in 850, so that character shows which table was used.
TEST(ModernizeTest, TheChosenCodePageDecidesTheCharacters) {
  struct Case {
    const char* label;
    int codePage;
    const char* name;
  };
  const Case cases[] = {
      {"437", 437, "1 NAME äöü ¢ /Weber/"},
      {"850", 850, "1 NAME äöü ø /Weber/"},
  };
  std::string input = crlf({"0 HEAD", "0 @I1@ INDI", "1 NAME \x84\x94\x81 \x9B /Weber/", "0 TRLR"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(convert(input, c.codePage), modernFile({"0 @I1@ INDI", c.name}));
  }
}

// The word joiner, U+2060, as the cases write it.
#define WJ "\xE2\x81\xA0"

// Whether a value is a pointer takes both the tag and the form. HUSB, WIFE, CHIL, FAMS and FAMC
// with an @...@ value pass untouched, even where no such record exists, as with @F2@ here; any
// other value goes through the text path, where a joiner may be added.
TEST(ModernizeTest, KeepsAtSignsAsTextAndPointersAsPointers) {
  struct Case {
    const char* label;
    const char* line;
    const char* written;
  };
  // WJ is a macro and not a constant so that it can merge with the string literals beside it.
  // "a@b" under CHIL is not of the pointer form, so it is handled as text, and its single at sign
  // needs no joiner.
  const Case cases[] = {
      {"note with an at sign", "1 NOTE mail: hans@example.org", "1 NOTE mail: hans@example.org"},
      {"note that looks like a pointer", "1 NOTE @N1@", "1 NOTE " WJ "@N1@"},
      {"name of an at sign alone", "1 NAME @", "1 NAME @"},
      {"two at signs stay two", "1 OCCU a@@b", "1 OCCU a@" WJ "@b"},
      {"at the start only", "1 PLAC @ HOME", "1 PLAC @ HOME"},
      {"at the end only", "1 PLAC HOME @", "1 PLAC HOME @"},
      {"at both ends", "1 PLAC @ HOME @", "1 PLAC " WJ "@ HOME @"},
      {"at both ends, blanks around", "1 OCCU  @ CO. @ ", "1 OCCU  " WJ "@ CO. @ "},
      {"spouse family pointer", "1 FAMS @F2@", "1 FAMS @F2@"},
      {"parent family pointer", "1 FAMC @F-1@", "1 FAMC @F-1@"},
      {"husband pointer", "1 HUSB @I7@", "1 HUSB @I7@"},
      {"wife pointer", "1 WIFE @I0@", "1 WIFE @I0@"},
      {"child pointer", "1 CHIL @I12@", "1 CHIL @I12@"},
      {"child value that is no pointer", "1 CHIL a@b", "1 CHIL a@b"},
      {"pointer form under a text tag", "1 OCCU @F2@", "1 OCCU " WJ "@F2@"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string input = crlf({"0 HEAD", "0 @I1@ INDI", c.line, "0 TRLR"});
    EXPECT_EQ(convert(input), modernFile({"0 @I1@ INDI", c.written}));
  }
}

// Runs each shape under each tag, 15 shapes by 5 tags, because names, places, notes and SEX take
// different ways through the converter before their text is guarded. A new text tag with a path of
// its own belongs in the table of tags.
TEST(ModernizeTest, ThePointerRuleHoldsInEveryTextTag) {
  struct Shape {
    const char* label;
    const char* value;
    const char* written;
    const char* asPlace = nullptr;  // where a place loses its blanks around
  };
  // A joiner is expected where the first word holds two at signs, where the value begins and ends
  // with an at sign apart from blanks around it and is more than a lone "@", and between two at
  // signs in a row. An @...@ word further inside the text stays as it is.
  const Shape shapes[] = {
      {"a pointer alone", "@I5@", WJ "@I5@"},
      {"a pointer as the first word", "@I5@ looks like a pointer", WJ "@I5@ looks like a pointer"},
      {"an escape as the first word", "@#DGREGORIAN@ 1900", WJ "@#DGREGORIAN@ 1900"},
      {"a first word with two at signs", "@x@y and more", WJ "@x@y and more"},
      {"blanks before the first word", "  @I5@ x", "  " WJ "@I5@ x", WJ "@I5@ x"},
      {"begins and ends with an at sign", "@ FAMILY CO. OF @", WJ "@ FAMILY CO. OF @"},
      {"two in a row", "@@", WJ "@" WJ "@"},
      {"two in a row inside", "a@@b", "a@" WJ "@b"},
      {"a pointer inside", "see @I5@ there", "see @I5@ there"},
      {"an escape inside", "born @#DJULIAN@ 1700", "born @#DJULIAN@ 1700"},
      {"an at sign alone", "@", "@"},
      {"an at sign first, a word after", "@ home", "@ home"},
      {"an at sign in the first word only", "@home is here", "@home is here"},
      {"an at sign at the end", "mail hans@", "mail hans@"},
      {"a mail address", "hans@example.org", "hans@example.org"},
  };
  // Each text tag at the level the converters write it, under its parent.
  struct Tag {
    // The line above the tested one. "2 PLAC" needs a line of level 1 before it, since a level may
    // rise by one at most and the run would end otherwise.
    const char* parent;
    const char* lead;
  };
  const Tag tags[] = {
      {"1 SEX M", "1 NAME "}, {"1 SEX M", "1 OCCU "}, {"1 BIRT", "2 PLAC "},
      {"1 SEX M", "1 NOTE "}, {"1 SEX M", "1 SEX "},
  };
  for (const Tag& tag : tags) {
    for (const Shape& shape : shapes) {
      SCOPED_TRACE(std::string(tag.lead) + shape.label);
      std::string line = tag.lead + std::string(shape.value);
      bool place = std::string(tag.lead) == "2 PLAC ";
      // Only the shape with blanks in front has a form of its own for places, because
      // modernPlace() trims them before the guard sees the value.
      std::string written =
          tag.lead + std::string(place && shape.asPlace ? shape.asPlace : shape.written);
      Modernized result = modernized(crlf({"0 HEAD", "0 @I1@ INDI", tag.parent, line, "0 TRLR"}));
      EXPECT_EQ(result.bytes, modernFile({"0 @I1@ INDI", tag.parent, written}));
      // The count goes up once for a value, not once for a joiner: "@@" gets two joiners and still
      // counts as 1.
      EXPECT_EQ(result.summary.textsGuarded, line == written ? 0 : 1);
    }
  }
}

// Each line written for a note is guarded by itself, since a reader meets its value apart from the
// others. The joined text counts too: in the last case neither piece needs a joiner alone, but
// together they begin and end with an at sign, so the NOTE line gets one.
TEST(ModernizeTest, ThePointerRuleHoldsOnEveryLineOfANote) {
  // 78 bytes is the full width of a note piece. After such a piece the next one goes on in the
  // same line of text as CONC; after a shorter one it starts a new line as CONT.
  const std::string full(78, 'n');
  struct Case {
    const char* label;
    std::vector<std::string> pieces;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a new line of text", {"first", "@I5@ here"}, {"1 NOTE first", "2 CONT " WJ "@I5@ here"}},
      {"a piece that goes on a line",
       {full, "@I5@ here"},
       {"1 NOTE " + full, "2 CONC " WJ "@I5@ here"}},
      {"the line joined looks like a pointer",
       {"@" + full.substr(1), "end @"},
       {"1 NOTE " WJ "@" + full.substr(1), "2 CONC end @"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> input = {"0 HEAD", "0 @I1@ INDI"};
    for (const std::string& piece : c.pieces) input.push_back("1 NOTE " + piece);
    input.push_back("0 TRLR");
    std::vector<std::string> body = {"0 @I1@ INDI"};
    body.insert(body.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(convert(crlf(input)), modernFile(body));
  }
}

// A place is counted when its text changes or when nothing is left of it. The comparison is made
// after the conversion to UTF-8, so "Köln, Rheinland" counts 0 although its bytes differ from the
// input. The empty value equals its own result and is still counted, because its line is left out.
TEST(ModernizeTest, PlacesAsTodaysProgramsShowThem) {
  struct Case {
    const char* place;
    std::vector<std::string> written;  // the lines after "1 BIRT"
    int rewritten;
  };
  const Case cases[] = {
      {"Quebec,,", {"2 PLAC Quebec"}, 1},
      {",,France", {"2 PLAC France"}, 1},
      {"Springfield,,Wales", {"2 PLAC Springfield, Wales"}, 1},
      {"K\x94ln, Rheinland", {"2 PLAC Köln, Rheinland"}, 0},
      {"Bonn", {"2 PLAC Bonn"}, 0},
      {",,", {}, 1},
      {" , ", {}, 1},
      {"", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    Modernized result = modernized(
        crlf({"0 HEAD", "0 @I1@ INDI", "1 BIRT", std::string("2 PLAC ") + c.place, "0 TRLR"}));
    // Where a case lists no lines, the PLAC line must be gone altogether and "1 BIRT" stands
    // alone.
    std::vector<std::string> body = {"0 @I1@ INDI", "1 BIRT"};
    body.insert(body.end(), c.written.begin(), c.written.end());
    EXPECT_EQ(result.bytes, modernFile(body));
    EXPECT_EQ(result.summary.placesRewritten, c.rewritten);
  }
}

// The converter learns only from the next line whether a tag must stay. "3 MAP" and "3 TIME" are
// deeper than the empty PLAC and DATE above them, so those are written as bare tags without a
// blank at the end; dropping them would leave level 3 under level 1. The two empty lines under
// DEAT have nothing deeper after them and vanish, the second with only the trailer to follow.
TEST(ModernizeTest, ALineLeftOutKeepsItsTagForTheLinesBelowIt) {
  std::string input = crlf({"0 HEAD", "0 @I1@ INDI", "1 BIRT", "2 PLAC ,,", "3 MAP", "2 DATE   ",
                            "3 TIME 12:00", "1 DEAT", "2 PLAC ,", "2 DATE  ", "0 TRLR"});
  EXPECT_EQ(convert(input), modernFile({"0 @I1@ INDI", "1 BIRT", "2 PLAC", "3 MAP", "2 DATE",
                                        "3 TIME 12:00", "1 DEAT"}));
}

// The note of the first record is closed by the FAMS line, and the one of the second by the next
// record line, so notes never join across records. "alone" is a note of one piece and adds nothing
// to the counts.
TEST(ModernizeTest, NotePiecesOfARecordBecomeOneNote) {
  const std::string full(78, 'n');
  std::string input =
      crlf({"0 HEAD", "0 @I1@ INDI", "1 NAME A", "1 NOTE " + full, "1 NOTE rest",
            "1 NOTE Gr\x81\xE1"
            "e",
            "1 FAMS @F1@", "0 @I2@ INDI", "1 NOTE alone", "0 @F1@ FAM", "1 HUSB @I1@", "0 TRLR"});
  Modernized result = modernized(input);
  EXPECT_EQ(result.bytes, modernFile({"0 @I1@ INDI", "1 NAME A", "1 NOTE " + full, "2 CONC rest",
                                      "2 CONT Grüße", "1 FAMS @F1@", "0 @I2@ INDI", "1 NOTE alone",
                                      "0 @F1@ FAM", "1 HUSB @I1@"}));
  EXPECT_EQ(result.summary.notesJoined, 1);
  EXPECT_EQ(result.summary.notesJoinedAtFullWidth, 1);
}

// Both numbers count notes, not the places where pieces meet: five pieces with two full ones
// followed by more text still give 1 and 1. A full piece at the end of a note is not counted at
// full width, since no text follows it and there is no join to doubt.
TEST(ModernizeTest, CountsTheNotesJoinedAfterAPieceOfTheFullWidth) {
  const std::string full(78, 'n');
  struct Case {
    const char* label;
    std::vector<std::string> pieces;
    int joined;
    int afterFull;
  };
  const Case cases[] = {
      {"one piece", {"a"}, 0, 0},
      {"one full piece", {full}, 0, 0},
      {"short pieces", {"a", "b", "c"}, 1, 0},
      {"a full piece last", {"a", full}, 1, 0},
      {"a full piece and more", {full, "b"}, 1, 1},
      {"two joins in one note", {full, full, "b", full, "c"}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> lines = {"0 HEAD", "0 @I1@ INDI"};
    for (const std::string& piece : c.pieces) lines.push_back("1 NOTE " + piece);
    // The same pieces again under a second record, which shows that the state kept for one note is
    // reset for the next. Hence the doubled counts expected below.
    lines.push_back("0 @I2@ INDI");
    for (const std::string& piece : c.pieces) lines.push_back("1 NOTE " + piece);
    lines.push_back("0 TRLR");
    Summary summary = modernized(crlf(lines)).summary;
    EXPECT_EQ(summary.notesJoined, 2 * c.joined);
    EXPECT_EQ(summary.notesJoinedAtFullWidth, 2 * c.afterFull);
  }
}

// Four dates, one for each way out: the first stays, "00 MAR 1950" loses its day, "15     1950"
// has no month and becomes a phrase with the year as its interpretation, and the one of blanks
// only is left out. The PLAC after the last stands on the same level, so the DATE tag is not kept.
TEST(ModernizeTest, DatesInTheGrammarAndTheirCounts) {
  std::string input = crlf({"0 HEAD", "0 @I1@ INDI", "1 BIRT", "2 DATE 05 JAN 1900", "1 DEAT",
                            "2 DATE 00 MAR 1950", "1 BURI", "2 DATE 15     1950", "0 @F1@ FAM",
                            "1 MARR", "2 DATE " + std::string(11, ' '), "2 PLAC Bonn", "0 TRLR"});
  Modernized result = modernized(input);
  EXPECT_EQ(result.bytes, modernFile({"0 @I1@ INDI", "1 BIRT", "2 DATE 05 JAN 1900", "1 DEAT",
                                      "2 DATE MAR 1950", "1 BURI", "2 DATE INT 1950 (15 1950)",
                                      "0 @F1@ FAM", "1 MARR", "2 PLAC Bonn"}));
  // The date left out counts as rewritten along with "00 MAR 1950", which makes 2.
  EXPECT_EQ(result.summary.datesRewritten, 2);
  EXPECT_EQ(result.summary.datesAsPhrases, 1);
}

// Each control byte becomes one blank, so the text keeps its length and the count is the number of
// bytes replaced. In the date this happens before the grammar is applied, so "05", NUL, "JAN 1900"
// reads as an ordinary date.
TEST(ModernizeTest, ControlBytesBecomeBlanksAndAreCounted) {
  struct Case {
    const char* label;
    std::string line;
    const char* written;
    int count;
  };
  // The strings with a NUL give their length, as the constructor would otherwise stop at the first
  // NUL: 7 bytes of lead, two NULs and the "x" make 10.
  const Case cases[] = {
      {"NUL bytes", std::string("1 NAME \0\0x", 10), "1 NAME   x", 2},
      {"bytes 1 to 31",
       "1 OCCU a\x01\x1A\x1F"
       "b",
       "1 OCCU a   b", 3},
      {"DEL",
       "1 OCCU a\x7F"
       "b",
       "1 OCCU a b", 1},
      {"a tab stays", "1 OCCU a\tb", "1 OCCU a\tb", 0},
      {"in a date", std::string("2 DATE 05\0JAN 1900", 18), "2 DATE 05 JAN 1900", 1},
      {"in a note", "1 NOTE a\x14z", "1 NOTE a z", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A line of level 2 needs a parent of level 1 that can hold a date; the others follow a plain
    // SEX line.
    std::string parent = c.line[0] == '2' ? "1 BIRT" : "1 SEX M";
    Modernized result = modernized(crlf({"0 HEAD", "0 @I1@ INDI", parent, c.line, "0 TRLR"}));
    EXPECT_EQ(result.bytes, modernFile({"0 @I1@ INDI", parent, c.written}));
    EXPECT_EQ(result.summary.controlBytes, c.count);
  }
}

// The trailer is found by comparing the whole line with "0 TRLR", so a byte 26 stuck to it must be
// gone before the lines are read. More than one such byte may stand at the end, with or without a
// line end before it.
TEST(ModernizeTest, DosEndOfFileAfterTheTrailerIsDropped) {
  const std::string body = crlf({"0 HEAD", "0 @I1@ INDI", "1 NAME x"});
  for (const std::string& end : {std::string("0 TRLR\r\n\x1A"), std::string("0 TRLR\x1A"),
                                 std::string("0 TRLR\r\n\x1A\x1A")}) {
    SCOPED_TRACE(end);
    EXPECT_EQ(convert(body + end), modernFile({"0 @I1@ INDI", "1 NAME x"}));
  }
}

TEST(ModernizeTest, CountsWhatTheFileHoldsAndTheProblemsReadersTripOn) {
  std::string input = crlf({
      "0 HEAD",
      "0 @I1@ INDI",  // 2
      "1 FAMS @F1@",
      "0 @I0@ INDI",  // 4: id 0
      "1 FAMC @F9@",  // 5: no such family
      "0 @I0@ INDI",  // 6: id 0 again, and a duplicate
      "0 @F1@ FAM",   // 7
      "1 HUSB @I1@",
      "1 CHIL @I0@",
      "1 CHIL @I0@",  // 10: the same child twice
      "1 CHIL @I7@",  // 11: no such person
      "0 @F2@ FAM",
      "1 CHIL @I0@",  // another family may have the child
      "0 TRLR",
  });
  Summary summary = modernized(input).summary;
  EXPECT_EQ(summary.individuals, 3);
  EXPECT_EQ(summary.families, 2);
  // Three links in the first family and one in the second. The set of children is emptied at each
  // record, so @I0@ in the second family is no repeat.
  EXPECT_EQ(summary.childLinks, 4);
  EXPECT_EQ(summary.duplicateIds.count, 1);
  // The line named is that of the second record with the identifier, not of the first.
  EXPECT_EQ(summary.duplicateIds.firstLine, 6);
  EXPECT_EQ(summary.idZero.count, 2);
  EXPECT_EQ(summary.idZero.firstLine, 4);
  EXPECT_EQ(summary.missingRecords.count, 2);
  EXPECT_EQ(summary.missingRecords.firstLine, 5);
  EXPECT_EQ(summary.childTwice.count, 1);
  EXPECT_EQ(summary.childTwice.firstLine, 10);
}

TEST(ModernizeTest, OddValuesStayAndLongOnesGoOnInConcLines) {
  // A card name text can be 256 bytes: what does not fit in a line of 255
  // bytes goes on in CONC lines, cut between two letters. A NUL byte
  // becomes a blank, as every control byte does.
  std::string longName(300, 'X');
  // The length is given because of the NUL inside: 7 bytes of lead, "a", NUL, "b" and the 4 bytes
  // of " /C/" make 14.
  std::string nul("1 NAME a\0b /C/", 14);
  std::string input = crlf({"0 HEAD", "0 @I1@ INDI", "1 NAME " + longName + " /Long/", nul,
                            "1 NAME ", "1 BIRT", "2 DATE 05 JAN 1900 ", "0 TRLR"});
  // The first line holds 255 bytes less its lead, its CR LF and the room of
  // three word joiners.
  const size_t first = 255 - 7 - 2 - 9;
  // The first line takes 237 of the 300 letters, and the CONC line the other 63 with the surname.
  // An empty NAME keeps the blank after its tag, while the date loses the blank at its end.
  EXPECT_EQ(convert(input),
            modernFile({"0 @I1@ INDI", "1 NAME " + longName.substr(0, first),
                        "2 CONC " + longName.substr(first) + " /Long/", "1 NAME a b /C/", "1 NAME ",
                        "1 BIRT", "2 DATE 05 JAN 1900"}));
}

// An empty value counts as blanks only, so "1 SEX " becomes U. "1 SEX" without the blank has no
// value at all and is written before the check is reached. Other letters, such as X, are passed on
// unchanged.
TEST(ModernizeTest, AnEmptySexIsUnknown) {
  struct Case {
    const char* line;
    const char* written;
    int counted;
  };
  const Case cases[] = {
      {"1 SEX  ", "1 SEX U", 1}, {"1 SEX ", "1 SEX U", 1},  {"1 SEX    ", "1 SEX U", 1},
      {"1 SEX M", "1 SEX M", 0}, {"1 SEX F", "1 SEX F", 0}, {"1 SEX X", "1 SEX X", 0},
      {"1 SEX", "1 SEX", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Modernized result = modernized(crlf({"0 HEAD", "0 @I1@ INDI", c.line, "0 TRLR"}));
    EXPECT_EQ(result.bytes, modernFile({"0 @I1@ INDI", c.written}));
    EXPECT_EQ(result.summary.sexesUnknown, c.counted);
  }
}

// Reading the lines back also proves that cutting neither loses nor repeats a byte. The occupation
// of 1048576 bytes stays below the 2 MiB allowed for an input line.
TEST(ModernizeTest, NoLineIsLongerThan255Bytes) {
  // A 1 MB occupation, and notes whose pieces are long lines of text.
  std::string occupation(1 << 20, 'o');
  std::vector<std::string> lines = {"0 HEAD", "0 @I1@ INDI", "1 OCCU " + occupation};
  // Ten full pieces, so every join up to the last piece is a CONC and no CONT line appears. That
  // is why the notes can be read back as one run of 780 and 400 letters.
  for (int i = 0; i < 10; ++i) lines.push_back("1 NOTE " + std::string(78, 'n'));
  lines.push_back("1 NOTE " + std::string(400, 'm'));
  lines.push_back("0 TRLR");
  std::string modern = convert(crlf(lines));
  std::string occupationRead, notesRead;
  for (const std::string& line : test::crlfLines(modern)) {
    // The 2 stands for the CR LF, which counts towards the 255 bytes.
    EXPECT_LE(line.size() + 2, 255u) << line.substr(0, 20);
    // CONC lines do not say what they continue, so the first letter tells: "o" belongs to the
    // occupation, "n" and "m" to the notes. Both leads are 7 bytes long, which substr(7) cuts off.
    if (line.starts_with("1 OCCU ") || line.starts_with("2 CONC o")) {
      occupationRead += line.substr(7);
    } else if (line.starts_with("1 NOTE ") || line.starts_with("2 CONC ")) {
      notesRead += line.substr(7);
    }
  }
  EXPECT_EQ(occupationRead, occupation);
  EXPECT_EQ(notesRead, std::string(780, 'n') + std::string(400, 'm'));
}

// The line ends of the input are lost when it is cut into lines and each is written anew with CR
// LF, so all three forms give the same file.
TEST(ModernizeTest, EndsEveryLineWithCrLfWhateverTheInputUsed) {
  struct Case {
    const char* label;
    std::string input;
  };
  const Case cases[] = {
      {"LF alone", "0 HEAD\n0 @I1@ INDI\n1 NAME x\n0 TRLR\n"},
      {"mixed", "0 HEAD\r\n0 @I1@ INDI\n1 NAME x\r\n0 TRLR\r\n"},
      {"last line without its line end", "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME x\r\n0 TRLR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(convert(c.input), modernFile({"0 @I1@ INDI", "1 NAME x"}));
  }
}

// The submitter record does not depend on there being other records; the pointer to it stands in
// the header in any case.
TEST(ModernizeTest, AFileWithoutRecordsGetsHeaderSubmitterAndTrailer) {
  EXPECT_EQ(convert(crlf({"0 HEAD", "0 TRLR"})), modernFile({}));
}

// Any record takes an identifier, whatever its tag, so @U1@ and @U2@ are gone. @U3@ occurs only as
// the text of a note, which takes nothing, and the joiner keeps readers from linking that note to
// the submitter.
TEST(ModernizeTest, TheSubmitterTakesAnIdentifierNoRecordUses) {
  std::string input = crlf({"0 HEAD", "0 @U1@ INDI", "0 @U2@ FAM", "1 NOTE @U3@", "0 TRLR"});
  EXPECT_EQ(convert(input), modernFile({"0 @U1@ INDI", "0 @U2@ FAM", "1 NOTE " WJ "@U3@"}, "@U3@"));
}

// Pins the exact text and line of each message. Where something is missing, the line is the last
// one read, or 1 for an empty file.
TEST(ModernizeTest, BadInputNamesTheLineAndWhatIsWrong) {
  struct Case {
    const char* label;
    std::string input;
    int line;
    const char* message;
  };
  // The limits are passed narrowly: the identifier has 23 bytes with its two at signs, and the tag
  // has 32. A byte 26 before the trailer is not at the end of the file, so it stays and fails as a
  // line of its own. Of the two converted files, only the one whose second line is exactly "1 SOUR
  // GEDCONV" is told that it needs no second run.
  const Case cases[] = {
      {"empty file", "", 1, "not a GEDCOM file: the first line is not \"0 HEAD\""},
      {"some other text", "Dear Ann,\r\n", 1,
       "not a GEDCOM file: the first line is not \"0 HEAD\""},
      {"header with a blank", "0 HEAD \r\n0 TRLR\r\n", 1,
       "not a GEDCOM file: the first line is not \"0 HEAD\""},
      {"byte order mark",
       "\xEF\xBB\xBF"
       "0 HEAD\r\n0 TRLR\r\n",
       1, "not a GEDCOM file: the first line is not \"0 HEAD\""},
      {"a converted file", crlf({"0 HEAD", "1 CHAR UTF-8", "0 TRLR"}), 2,
       "the header already has lines under \"0 HEAD\"; only the bare header that the "
       "converters write is read"},
      {"empty line", crlf({"0 HEAD", "0 @I1@ INDI", "", "0 TRLR"}), 3,
       "the line does not parse: the line is empty"},
      {"no tag", crlf({"0 HEAD", "0 @I1@ INDI", "1 ", "0 TRLR"}), 3,
       "the line does not parse: there is no tag where the tag belongs"},
      {"a lone carriage return", "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME a\rb\r\n0 TRLR\r\n", 3,
       "the line does not parse: the value holds a carriage return"},
      {"a level skipped", crlf({"0 HEAD", "0 @I1@ INDI", "2 DATE 1900", "0 TRLR"}), 3,
       "the line does not parse: a line of level 2 cannot follow one of level 0"},
      {"no trailer", crlf({"0 HEAD", "0 @I1@ INDI", "1 NAME x"}), 3,
       "the file ends without the trailer \"0 TRLR\""},
      {"header alone", crlf({"0 HEAD"}), 1, "the file ends without the trailer \"0 TRLR\""},
      {"a line after the trailer", crlf({"0 HEAD", "0 TRLR", "0 @I1@ INDI"}), 3,
       "a line follows the trailer \"0 TRLR\""},
      {"a line longer than any converter writes",
       crlf({"0 HEAD", "0 @I1@ INDI", "1 NOTE " + std::string(2 * 1024 * 1024, 'x'), "0 TRLR"}), 3,
       "the line is longer than 2097152 bytes, which no converter writes"},
      {"an identifier longer than 5.5.1 allows",
       crlf({"0 HEAD", "0 @I12345678901234567890@ INDI", "0 TRLR"}), 2,
       "the line does not parse: the identifier is longer than 22 bytes"},
      {"a tag longer than 5.5.1 allows",
       crlf({"0 HEAD", "0 @I1@ " + std::string(32, 'T'), "0 TRLR"}), 2,
       "the line does not parse: the tag is longer than 31 bytes"},
      {"a converted file of gedmodern", crlf({"0 HEAD", "1 SOUR GEDCONV", "0 TRLR"}), 2,
       "the file was converted by gedmodern already: it is GEDCOM 5.5.1 in UTF-8 and needs no "
       "second run"},
      {"end-of-file mark before the trailer", crlf({"0 HEAD", "\x1A", "0 TRLR"}), 2,
       "the line does not parse: it does not start with a level number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      convert(c.input);
      // Reached only when the conversion returned, that is, when the bad input was accepted.
      ADD_FAILURE() << "converted";
    } catch (const RunEnd& end) {
      EXPECT_EQ(end.exitCode(), kExitBadInput);
      // The exception is used only for the exit code; the line and the text are taken separately.
      EndMessage message = takeEndMessage();
      EXPECT_EQ(message.line, c.line);
      EXPECT_EQ(message.text, c.message);
    }
  }
}

// The column counts bytes from the start of the line, beginning with 1: 7 bytes of lead and "Ay"
// come before the byte 0xD5, so it stands in column 10.
TEST(ModernizeTest, AByteWithoutCharacterNamesLineColumnAndCodePage) {
  std::string input = crlf({"0 HEAD", "0 @I1@ INDI",
                            "1 NAME Ay\xD5"
                            "e /Kaya/",
                            "0 TRLR"});
  try {
    convert(input, 857);
    ADD_FAILURE() << "converted";
  } catch (const RunEnd& end) {
    EndMessage message = takeEndMessage();
    EXPECT_EQ(message.line, 3);
    EXPECT_EQ(message.text, "byte 0xD5 (column 10) has no character in code page 857");
  }
  // The same byte is a character in code page 437.
  EXPECT_EQ(convert(input, 437), modernFile({"0 @I1@ INDI", "1 NAME Ay╒e /Kaya/"}));
}

// A round trip: dosBytes() encodes the text in the code page, and the conversion must bring back
// the same UTF-8. The names use letters that set the pages apart, among them Polish, Portuguese,
// Nordic and Cyrillic ones.
TEST(ModernizeTest, FixturesWrittenInAnyCodePageComeOutAsTheirText) {
  struct Case {
    int codePage;
    const char* text;
  };
  const Case cases[] = {
      {437, "Jürgen /Weiß/"},    {850, "François /Ørsted/"}, {852, "Łukasz /Dąbrowski/"},
      {860, "João /Conceição/"}, {863, "Hélène /Côté/"},     {865, "Søren /Kierkegård/"},
      {866, "Иван /Петров/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    std::string input =
        crlf({"0 HEAD", "0 @I1@ INDI", "1 NAME " + dosBytes(c.text, c.codePage), "0 TRLR"});
    EXPECT_EQ(convert(input, c.codePage),
              modernFile({"0 @I1@ INDI", std::string("1 NAME ") + c.text}));
  }
}

}  // namespace
}  // namespace gedconv
