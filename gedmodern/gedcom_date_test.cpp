/*
 * Tests that DATE texts become the right GEDCOM 5.5.1 value and report the right form. Two tables
 * pair texts with expected results, and check() passes each row to modernDate. The card table
 * builds nearly all its texts with decodeCardDate, so a change in the decoder's output shows here
 * too. The last test has no expected values: it compares modernDate with grammarDate over many
 * combinations, so a mistake that both share can be caught only by the tables.
 */
#include "gedmodern/gedcom_date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/dates.h"
#include "common/text.h"

namespace gedconv {
namespace {

using Form = ModernDate::Form;

// The DATE value a card converter writes for a packed date: the card date
// text without its trailing blanks.
// `day` 32 stands for the day byte 255, the one byte that gives it.
std::string cardDate(int day, int month, int year) {
  // The day sits in the upper five bits of its byte, so day 31 gives 248. Day 32 would give 256,
  // which does not fit a uint8_t and would wrap to 0.
  int dayByte = day == 32 ? 255 : day * 8;
  // The month takes the lower four bits of the second byte, and the year is split around it: 1900
  // is 118 * 16 + 12, so January 1900 gives the bytes 193 and 118. Twelve bits of year make 4095
  // the largest.
  return std::string(trimmed(decodeCardDate(static_cast<uint8_t>(dayByte),
                                            static_cast<uint8_t>((year % 16) * 16 + month),
                                            static_cast<uint8_t>(year / 16))));
}

struct Case {
  const char* label;
  std::string text;
  const char* value;
  Form form;
};

// Both expectations run even when the first fails. The trace puts the text in quotes so that
// blanks at its ends can be seen.
void check(const Case& c) {
  SCOPED_TRACE(std::string(c.label) + ": '" + c.text + "'");
  ModernDate date = modernDate(c.text);
  EXPECT_EQ(date.value, c.value);
  EXPECT_EQ(date.form, c.form);
}

// 1896 divides by 4 and has a 29 February; 1900 divides by 100 but not by 400, so there the same
// day survives only in the phrase. Year 0 leaves no date to interpret, hence a bare phrase without
// INT.
TEST(ModernDateTest, EveryCardDateForm) {
  const Case cases[] = {
      {"day, month, year", cardDate(5, 1, 1900), "05 JAN 1900", Form::kAsWritten},
      {"day 31 of a long month", cardDate(31, 12, 1899), "31 DEC 1899", Form::kAsWritten},
      {"29 February of a leap year", cardDate(29, 2, 1896), "29 FEB 1896", Form::kAsWritten},
      {"day 0", cardDate(0, 3, 1850), "MAR 1850", Form::kRewritten},
      {"day 0, no month", cardDate(0, 0, 1824), "1824", Form::kRewritten},
      {"month 13 is no month either", cardDate(0, 13, 1824), "1824", Form::kRewritten},
      {"a day without a month", cardDate(15, 0, 1900), "INT 1900 (15 1900)", Form::kPhrase},
      {"day 32", cardDate(32, 1, 1900), "INT JAN 1900 (32 JAN 1900)", Form::kPhrase},
      {"31 February", cardDate(31, 2, 1900), "INT FEB 1900 (31 FEB 1900)", Form::kPhrase},
      {"29 February of 1900, no leap year", cardDate(29, 2, 1900), "INT FEB 1900 (29 FEB 1900)",
       Form::kPhrase},
      {"31 April", cardDate(31, 4, 1900), "INT APR 1900 (31 APR 1900)", Form::kPhrase},
      {"a year below 1000", cardDate(5, 1, 850), "05 JAN 850", Form::kAsWritten},
      {"a two-digit year", cardDate(5, 1, 50), "05 JAN 50", Form::kAsWritten},
      {"a year below 1000 with day 0", cardDate(0, 6, 999), "JUN 999", Form::kRewritten},
      {"the largest year", cardDate(1, 1, 4095), "01 JAN 4095", Form::kAsWritten},
      {"year 0", cardDate(5, 1, 0), "(05 JAN 0)", Form::kPhrase},
      {"day, month and year 0 from a day byte below 4", "00      0", "(00 0)", Form::kPhrase},
  };
  for (const Case& c : cases) check(c);
}

// A text that loses nothing but trailing blanks already counts as kRewritten. An impossible day
// after ABT turns the whole text into a phrase, without the INT that the same day gets in a plain
// date.
TEST(ModernDateTest, EveryArbolixDateForm) {
  const Case cases[] = {
      {"as stored", std::string(arbolixDateText("12 JAN 1900").view()), "12 JAN 1900",
       Form::kAsWritten},
      {"lower case, upper-cased by ARBGED", std::string(arbolixDateText("3 mar 1900 ").view()),
       "3 MAR 1900", Form::kRewritten},
      {"lower case month reaching gedmodern", "3 mar 1900", "3 MAR 1900", Form::kRewritten},
      {"a blank in front", " 3 MAR 1900", "3 MAR 1900", Form::kRewritten},
      {"blanks around and doubled", "  3  MAR 1900", "3 MAR 1900", Form::kRewritten},
      {"a tab between", "3\tMAR 1900", "3 MAR 1900", Form::kRewritten},
      {"month and year", "MAR 1900   ", "MAR 1900", Form::kRewritten},
      {"year alone", "1900       ", "1900", Form::kRewritten},
      {"about", "ABT 1900   ", "ABT 1900", Form::kRewritten},
      {"before a full date", "BEF 1 JAN 1900", "BEF 1 JAN 1900", Form::kAsWritten},
      {"between", "BET 1900 AND 1910", "BET 1900 AND 1910", Form::kAsWritten},
      {"from to", "FROM 1900 TO 1910", "FROM 1900 TO 1910", Form::kAsWritten},
      {"from alone", "FROM MAY 1900", "FROM MAY 1900", Form::kAsWritten},
      {"between without and", "BET 1900", "(BET 1900)", Form::kPhrase},
      {"about a day that does not exist", "ABT 30 FEB 1900", "(ABT 30 FEB 1900)", Form::kPhrase},
      {"junk", "UNKNOWN    ", "(UNKNOWN)", Form::kPhrase},
      {"junk keeps its case", "about 1900", "(about 1900)", Form::kPhrase},
      {"a month alone", "MAR", "(MAR)", Form::kPhrase},
      {"day and month, no year", "3 MAR", "(3 MAR)", Form::kPhrase},
      {"a five-digit year", "3 MAR 19000", "(3 MAR 19000)", Form::kPhrase},
      {"a three-digit day", "003 MAR 1900", "(003 MAR 1900)", Form::kPhrase},
      {"a sign", "-3 MAR 1900", "(-3 MAR 1900)", Form::kPhrase},
      {"four parts", "3 MAR 1900 X", "(3 MAR 1900 X)", Form::kPhrase},
      {"eleven blanks", "           ", "", Form::kEmpty},
  };
  for (const Case& c : cases) check(c);
}

// The short way for the common form against the whole grammar.
TEST(GedcomDateTest, TheShortWayAgreesWithTheGrammar) {
  // The last four entries are two months in other case and two that are no months, so both ways
  // must also agree on upper-casing and on texts that become phrases.
  const std::vector<std::string> months = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG",
                                           "SEP", "OCT", "NOV", "DEC", "jan", "Feb", "XYZ", "JA"};
  const std::vector<std::string> years = {"1900", "0900", "999", "19000", "190x", "2024"};
  int checked = 0;
  for (int day = 0; day <= 32; ++day) {
    // Day 5 is tried as "5" and "05"; from 10 up both spellings are the same text.
    for (const std::string& dayText :
         {std::to_string(day), (day < 10 ? "0" : "") + std::to_string(day)}) {
      for (const std::string& month : months) {
        for (const std::string& year : years) {
          for (const std::string& text :
               {dayText + " " + month + " " + year, " " + dayText + " " + month + " " + year + " ",
                dayText + "  " + month + " " + year}) {
            SCOPED_TRACE(text);
            ModernDate fast = modernDate(text);
            ModernDate whole = grammarDate(text);
            EXPECT_EQ(fast.value, whole.value);
            EXPECT_EQ(fast.form, whole.form);
            ++checked;
          }
        }
      }
    }
  }
  // The loops make 33 * 2 * 16 * 6 * 3 = 19008 comparisons; the bound guards against lists cut
  // down until agreement proves little.
  EXPECT_GT(checked, 5000);
}

}  // namespace
}  // namespace gedconv
