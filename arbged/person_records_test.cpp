/*
 * Checks nameValue on its own and then the whole person pass on records encoded in memory.
 * personLines joins the encoded persons into one PERSFILE, so the first person is record 1 and so
 * on, and returns the lines written with the caller's tables. Those tables are filled by record
 * number, and one test gives a person a different number to show which of the two selects the
 * links.
 */
#include "arbged/person_records.h"

#include <gtest/gtest.h>

#include <string>

#include "arbged/arbolix_tables.h"
#include "arbged/child_placement.h"
#include "arbged/event_block.h"
#include "arbged/marriage_records.h"
#include "arbged/testing/arbolix_encoder.h"
#include "arbged/testing/record_pass.h"

namespace gedconv {
namespace {

TEST(NameValue, JoinsGivenNamesAndSurname) {
  struct Case {
    const char* given;
    const char* surname;
    const char* value;
  };
  // The fill depends on the blanks left after trimming, wherever they stand: "Peter" gets two, "
  // Peter" one, and "A B C D E" none. Given names of nothing but blanks trim to nothing and get
  // two.
  const Case cases[] = {
      {"Peter", "Smith", "Peter  /Smith/"},
      {"Peter Paul", "Smith", "Peter Paul /Smith/"},
      {"Peter Paul Mark", "Smith", "Peter Paul Mark/Smith/"},
      {"", "Smith", "  /Smith/"},
      {"Peter                         ", "Smith               ", "Peter  /Smith/"},
      {" Peter", "Smith", " Peter /Smith/"},
      {"Anne", "", "Anne  //"},
      {"Anne  Lee", "Smith", "Anne  Lee/Smith/"},
      {"A B C D E", "Smith", "A B C D E/Smith/"},
      {"  Anne", "Smith", "  Anne/Smith/"},
      {" ", "Smith", "  /Smith/"},
      {"Anne                     Lee", "Smith", "Anne                     Lee/Smith/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(nameValue(c.given, c.surname).view(), c.value);
  }
  // A zero byte is no blank: it stays and counts as a character.
  EXPECT_EQ(nameValue(std::string("Ann\0", 4), std::string("Lee\0", 4)).view(),
            std::string("Ann\0  /Lee\0/", 12));
  // Both fields full: the longest value there is.
  EXPECT_EQ(nameValue(std::string(30, 'G'), std::string(20, 'S')).view(),
            std::string(30, 'G') + "  /" + std::string(20, 'S') + "/");
}

// The lines writePersonRecords writes for `persons`, with the tables given.
std::string personLines(const std::vector<ArbolixPerson>& persons, ArbolixTables& tables,
                        std::string* screen = nullptr) {
  std::string bytes;
  for (const ArbolixPerson& person : persons) bytes += encodePersonRecord(person, '\x55');
  return test::linesOfPass(writePersonRecords, "PERSFILE", bytes, 256, tables, screen);
}

TEST(WritePersonRecords, WritesEachPersonWithLinksFromTheTables) {
  ArbolixTables tables;
  // All eight slots of record 2 hold a marriage, so the FAMS loop runs to its limit and not to a
  // 0.
  for (int k = 1; k <= 8; ++k) tables.personMarriages.at(2, k) = static_cast<int16_t>(10 + k);
  tables.parentFamily.at(2) = 4;
  // A negative family still gives a FAMC line.
  tables.parentFamily.at(3) = -2;
  // Person 7 stands in record 2 and takes the links of row 2. The number 0.6 is rounded to 1
  // before the test for 1 or more, so that person is written as I1, with the links of row 3; 0 and
  // -5 write nothing.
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
  // Skipped records are counted on the screen as well.
  EXPECT_EQ(screen, "\r 1 \r 2 \r 3 \r 4 ");
}

TEST(WritePersonRecords, EventsComeInBirthDeathBurialOrder) {
  ArbolixTables tables;
  // Slot 2 stays 0, which ends the FAMS lines after F3.
  tables.personMarriages.at(1, 1) = 3;
  tables.parentFamily.at(1) = 2;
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

}  // namespace
}  // namespace gedconv
