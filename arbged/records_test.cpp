/*
 * Exercises the text that ends up in the GEDCOM file, from single values to whole passes. The
 * first tests call nameValue and writeEventBlock directly with plain strings. The later ones
 * encode persons or marriages, put the bytes into a memory file as PERSFILE or MARRFILE, and run
 * the pass over it with a console whose transcript can be checked as well. Family links and
 * children come from ArbolixTables, which a test must fill before it calls personLines or
 * familyLines.
 */
#include <gtest/gtest.h>

#include <string>

#include "arbged/arbolix_tables.h"
#include "arbged/child_placement.h"
#include "arbged/event_block.h"
#include "arbged/marriage_records.h"
#include "arbged/person_records.h"
#include "arbged/test_support.h"
#include "arbged/testing/arbolix_encoder.h"
#include "common/dialogue.h"
#include "platform/testing/memory_file_system.h"
#include "platform/testing/scripted_console.h"

namespace gedconv {
namespace {

TEST(NameValue, JoinsGivenNamesAndSurname) {
  struct Case {
    const char* given;
    const char* surname;
    const char* value;
  };
  // Trailing blanks go before the fill is worked out: "Peter" padded with blanks holds none after
  // trimming and gets two. A name with one blank gets one more, and one with two gets none. An
  // empty surname still leaves both slashes.
  const Case cases[] = {
      {"Peter", "Smith", "Peter  /Smith/"},
      {"Peter Paul", "Smith", "Peter Paul /Smith/"},
      {"Peter Paul Mark", "Smith", "Peter Paul Mark/Smith/"},
      {"", "Smith", "  /Smith/"},
      {"Peter                         ", "Smith               ", "Peter  /Smith/"},
      {" Peter", "Smith", " Peter /Smith/"},
      {"Anne", "", "Anne  //"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(nameValue(c.given, c.surname), c.value);
  }
  // A zero byte is no blank: it stays and counts as a character.
  EXPECT_EQ(nameValue(std::string("Ann\0", 4), std::string("Lee\0", 4)),
            std::string("Ann\0  /Lee\0/", 12));
}

TEST(WriteEventBlock, WritesTheLinesOfThePresentFields) {
  const std::string noDate(11, ' ');
  struct Case {
    const char* label;
    std::string date, p1, p2, p3;
    std::string lines;
  };
  // The BIRT line appears as soon as the date or one place part is not blank. The date is put in
  // capitals but keeps its blanks at both ends, while place parts lose trailing blanks only and
  // keep their case. Once one part is there both commas are written, so "Ireland" alone gives
  // ",,Ireland". Zero bytes are not blanks, so a field full of them is written out.
  const Case cases[] = {
      {"all blank", noDate, std::string(18, ' '), std::string(16, ' '), std::string(16, ' '), ""},
      {"date only", "12 jan 1900", "", "", "", "1 BIRT\r\n2 DATE 12 JAN 1900\r\n"},
      {"date kept untrimmed", " 3 mar 1900", "", "", "", "1 BIRT\r\n2 DATE  3 MAR 1900\r\n"},
      {"date with trailing blank", "3 mar 1900 ", "", "", "", "1 BIRT\r\n2 DATE 3 MAR 1900 \r\n"},
      {"place only", noDate, "Boston            ", "Suffolk", "Massachusetts",
       "1 BIRT\r\n2 PLAC Boston,Suffolk,Massachusetts\r\n"},
      {"first part only", noDate, "Boston", "", "", "1 BIRT\r\n2 PLAC Boston,,\r\n"},
      {"last part only", noDate, "", "", "Ireland", "1 BIRT\r\n2 PLAC ,,Ireland\r\n"},
      {"leading blanks stay", noDate, "  Cork", "", "", "1 BIRT\r\n2 PLAC   Cork,,\r\n"},
      {"zero bytes are not blank", std::string(11, '\0'), std::string(18, '\0'), "", "",
       "1 BIRT\r\n2 DATE " + std::string(11, '\0') + "\r\n2 PLAC " + std::string(18, '\0') +
           ",,\r\n"},
      {"bytes above 127 pass", noDate, "K\xf6ln", "", "", "1 BIRT\r\n2 PLAC K\xf6ln,,\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(gedcomLinesOf([&](GedcomWriter& writer) {
                writeEventBlock(writer, "BIRT", c.date, c.p1, c.p2, c.p3);
              }),
              c.lines);
  }
}

// The lines writePersonRecords writes for `persons`, with the tables given.
std::string personLines(const std::vector<ArbolixPerson>& persons, ArbolixTables& tables,
                        std::string* screen = nullptr) {
  MemoryFileSystem fileSystem;
  std::string bytes;
  // Records lie end to end, so persons[0] is record 1 and persons[1] record 2.
  for (const ArbolixPerson& person : persons) bytes += encodePersonRecord(person, '\x55');
  fileSystem.addFile("PERSFILE", bytes);
  // The length must be that of an encoded person, or the fields of later records would be read
  // from the wrong place.
  RecordFile persfile = openRecordFile(fileSystem, "PERSFILE", 256);
  ScriptedConsole console("");
  Dialogue dialogue(console, Program::kArbged);
  std::string lines = gedcomLinesOf([&](GedcomWriter& writer) {
    // The run is put together inside the lambda because the writer exists only there.
    ArbolixRun run{dialogue, tables, writer};
    writePersonRecords(run, persfile);
  });
  if (screen) *screen = console.transcript();
  return lines;
}

TEST(WritePersonRecords, WritesEachPersonWithLinksFromTheTables) {
  ArbolixTables tables;
  // Row 2 belongs to the second record, whose person number is 7; the expected lines F11 to F18
  // under I7 show that the record number selects the row.
  for (int k = 1; k <= 8; ++k) tables.personMarriages.at(2, k) = static_cast<int16_t>(10 + k);
  tables.parentFamily.at(2) = 4;
  tables.parentFamily.at(3) = -2;
  // 0.6 becomes person 1 by rounding, while 0 and -5 stay below 1 and are skipped along with their
  // names and events.
  const std::vector<ArbolixPerson> persons = {
      {0, "Empty", "Record", "M", {"01 JAN 1900", "", "", ""}, {}, {}},  // no person
      {7.0, "Smith", "Peter", "M", {}, {}, {}},                          // record 2, person 7
      {0.6, "Lee", "Ann", " ", {}, {}, {"", "Lisburn", "Antrim", ""}},
      {-5, "Gone", "", "F", {}, {}, {}},
  };
  std::string screen;
  EXPECT_EQ(personLines(persons, tables, &screen),
            "0 @I7@ INDI\r\n"
            "1 NAME Peter  /Smith/\r\n"
            "1 SEX M\r\n"
            "1 FAMS @F11@\r\n1 FAMS @F12@\r\n1 FAMS @F13@\r\n1 FAMS @F14@\r\n"
            "1 FAMS @F15@\r\n1 FAMS @F16@\r\n1 FAMS @F17@\r\n1 FAMS @F18@\r\n"
            "1 FAMC @F4@\r\n"
            "0 @I1@ INDI\r\n"
            "1 NAME Ann  /Lee/\r\n"
            "1 SEX  \r\n"
            "1 BURI\r\n"
            "2 PLAC Lisburn,Antrim,\r\n"
            "1 FAMC @F-2@\r\n");
  EXPECT_EQ(screen, "\r 1 \r 2 \r 3 \r 4 ");
}

TEST(WritePersonRecords, EventsComeInBirthDeathBurialOrder) {
  ArbolixTables tables;
  tables.personMarriages.at(1, 1) = 3;
  tables.parentFamily.at(1) = 2;
  // Lower-case months come out in capitals, and a place with its first part alone keeps two
  // commas.
  EXPECT_EQ(personLines({{1,
                          "Roe",
                          "Jo",
                          "F",
                          {"01 may 1801", "A", "", ""},
                          {"02 jun 1870", "B", "", ""},
                          {"03 jul 1870", "C", "", ""}}},
                        tables),
            "0 @I1@ INDI\r\n1 NAME Jo  /Roe/\r\n1 SEX F\r\n"
            "1 BIRT\r\n2 DATE 01 MAY 1801\r\n2 PLAC A,,\r\n"
            "1 DEAT\r\n2 DATE 02 JUN 1870\r\n2 PLAC B,,\r\n"
            "1 BURI\r\n2 DATE 03 JUL 1870\r\n2 PLAC C,,\r\n"
            "1 FAMS @F3@\r\n1 FAMC @F2@\r\n");
}

// The lines writeMarriageRecords writes for `marriages`, with the tables given.
std::string familyLines(const std::vector<ArbolixMarriage>& marriages, ArbolixTables& tables,
                        std::string* screen = nullptr) {
  MemoryFileSystem fileSystem;
  std::string bytes;
  // The place in the vector becomes the family number, so absent marriages have to be encoded too.
  for (const ArbolixMarriage& marriage : marriages) bytes += encodeMarriageRecord(marriage, '\x55');
  fileSystem.addFile("MARRFILE", bytes);
  RecordFile marrfile = openRecordFile(fileSystem, "MARRFILE", 128);
  ScriptedConsole console("");
  Dialogue dialogue(console, Program::kArbged);
  std::string lines = gedcomLinesOf([&](GedcomWriter& writer) {
    ArbolixRun run{dialogue, tables, writer};
    writeMarriageRecords(run, marrfile);
  });
  if (screen) *screen = console.transcript();
  return lines;
}

// Tables with the children of `filed` under marriage m and the pairs of
// `pairs` in order.
void fileChildren(ArbolixTables& tables, int m, const std::vector<int16_t>& filed,
                  const std::vector<IndexPair>& pairs) {
  for (size_t j = 0; j < filed.size(); ++j) {
    tables.familyChildren.at(m, static_cast<int64_t>(j + 1)) = filed[j];
  }
  tables.pairCount = static_cast<int16_t>(pairs.size());
  tables.pcPairs = Table(tables.pairCount, 2);
  for (size_t i = 0; i < pairs.size(); ++i) {
    tables.pcPairs.at(static_cast<int64_t>(i + 1), kPairParent) =
        static_cast<int16_t>(pairs[i].first);
    tables.pcPairs.at(static_cast<int64_t>(i + 1), kPairChild) =
        static_cast<int16_t>(pairs[i].second);
  }
}

TEST(WriteMarriageRecords, WritesTheFamilyWithChildrenInIndexOrder) {
  ArbolixTables tables;
  // Under husband 10 the pairs name 21 first, then 20; under wife 11 it is 20, then 21. Filed
  // order is 20, 21, so only the husband's pairs can give the expected 21, 20.
  fileChildren(tables, 4, {20, 21}, {{10, 21}, {11, 20}, {10, 20}, {11, 21}});
  // Records 1 to 3 are absent, which puts the marriage at family 4.
  std::vector<ArbolixMarriage> marriages(3, ArbolixMarriage{0, 0, 0, {}});
  marriages.push_back({1, 10, 11, {"03 Jun 1880", "Boston", "Suffolk", "Massachusetts"}});
  std::string screen;
  EXPECT_EQ(familyLines(marriages, tables, &screen),
            "0 @F4@ FAM\r\n"
            "1 HUSB @I10@\r\n"
            "1 WIFE @I11@\r\n"
            "1 CHIL @I21@\r\n"
            "1 CHIL @I20@\r\n"
            "1 MARR\r\n"
            "2 DATE 03 JUN 1880\r\n"
            "2 PLAC Boston,Suffolk,Massachusetts\r\n");
  EXPECT_EQ(screen, "\r 1 \r 2 \r 3 \r 4 ");
}

TEST(WriteMarriageRecords, SpousesKeysAndGaps) {
  struct Case {
    const char* label;
    ArbolixMarriage marriage;
    std::string lines;
  };
  // The husband is the key unless he is 0, so -10 is used for the order although no HUSB line is
  // written. A mark of 0.5 is enough to make the marriage present.
  const Case cases[] = {
      {"no husband: ordered by the wife's pairs",
       {1, 0, 11, {}},
       "0 @F3@ FAM\r\n1 WIFE @I11@\r\n1 CHIL @I20@\r\n1 CHIL @I21@\r\n"},
      {"no spouses: the pairs of parent 0",
       {1, 0, 0, {"1 JAN 1900", "", "", ""}},
       "0 @F3@ FAM\r\n1 CHIL @I21@\r\n1 MARR\r\n2 DATE 1 JAN 1900 \r\n"},
      {"negative husband is the key without a HUSB line",
       {1, -10, 11, {}},
       "0 @F3@ FAM\r\n1 WIFE @I11@\r\n1 CHIL @I20@\r\n"},
      {"date but no place",
       {0.5, 10, 11, {"03 Jun 1880", "", "", ""}},
       "0 @F3@ FAM\r\n1 HUSB @I10@\r\n1 WIFE @I11@\r\n1 CHIL @I21@\r\n1 CHIL @I20@\r\n"
       "1 MARR\r\n2 DATE 03 JUN 1880\r\n"},
      {"absent", {0, 10, 11, {"03 Jun 1880", "", "", ""}}, ""},
      {"negative mark is absent", {-1, 10, 11, {}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ArbolixTables tables;
    // For each key the pairs give another result: 10 gives 21, 20; 11 gives 20, 21; 0 gives 21
    // only; -10 gives 20 only. A child filed for the family but not paired with the key gets no
    // line.
    fileChildren(tables, 3, {20, 21}, {{10, 21}, {11, 20}, {10, 20}, {11, 21}, {0, 21}, {-10, 20}});
    std::vector<ArbolixMarriage> marriages(2, ArbolixMarriage{0, 0, 0, {}});
    marriages.push_back(c.marriage);
    EXPECT_EQ(familyLines(marriages, tables), c.lines);
  }
  ArbolixTables tables;
  // No children are filed here, so no CHIL lines come; record 2 is absent and its number F2 is not
  // given to the next family.
  EXPECT_EQ(familyLines({{1, 1, 2, {}}, {0, 3, 4, {}}, {1, 5, 6, {}}}, tables),
            "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n"
            "0 @F3@ FAM\r\n1 HUSB @I5@\r\n1 WIFE @I6@\r\n");
}

}  // namespace
}  // namespace gedconv
