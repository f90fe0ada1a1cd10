/*
 * Runs parseGedcomLine over two tables, one of lines it must accept and one of lines it must
 * refuse. The first test compares the fields of the result, the second the exact reason text, so
 * rewording a message in the parser means changing its row here too. Each row is traced by its
 * line or label, so that a failure names its case.
 */
#include "common/gedcom_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gedconv {
namespace {

TEST(GedcomLineTest, SplitsTheFieldsOfEveryLineTheConvertersWrite) {
  struct Case {
    const char* line;
    int level;
    const char* xref;
    const char* tag;
    // Keeps no value apart from an empty one: "1 MARR" expects nullopt, "1 MARR " expects "".
    std::optional<std::string> value;
    const char* head;
  };
  const Case cases[] = {
      {"0 HEAD", 0, "", "HEAD", std::nullopt, "0 HEAD"},
      {"0 @I12@ INDI", 0, "@I12@", "INDI", std::nullopt, "0 @I12@ INDI"},
      {"0 @I-3@ INDI", 0, "@I-3@", "INDI", std::nullopt, "0 @I-3@ INDI"},
      {"1 NAME PETER /DOE/", 1, "", "NAME", "PETER /DOE/", "1 NAME "},
      {"1 NAME ", 1, "", "NAME", "", "1 NAME "},
      {"1 SEX  ", 1, "", "SEX", " ", "1 SEX "},
      {"1 MARR ", 1, "", "MARR", "", "1 MARR "},
      {"1 MARR", 1, "", "MARR", std::nullopt, "1 MARR"},
      {"2 DATE 05 JAN 1900", 2, "", "DATE", "05 JAN 1900", "2 DATE "},
      {"2 PLAC a,,c", 2, "", "PLAC", "a,,c", "2 PLAC "},
      {"1 FAMS @F2@", 1, "", "FAMS", "@F2@", "1 FAMS "},
      {"1 NOTE a  b  ", 1, "", "NOTE", "a  b  ", "1 NOTE "},
      {"1 NOTE M\x81ller", 1, "", "NOTE", "M\x81ller", "1 NOTE "},
      {"12 _TAG x", 12, "", "_TAG", "x", "12 _TAG "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string reason;
    std::optional<GedcomLine> line = parseGedcomLine(c.line, &reason);
    // Stops the whole test at a refused line, since the checks below dereference the result; the
    // rows after it then do not run.
    ASSERT_TRUE(line.has_value()) << reason;
    EXPECT_EQ(line->level, c.level);
    EXPECT_EQ(line->xref, c.xref);
    EXPECT_EQ(line->tag, c.tag);
    EXPECT_EQ(line->value, c.value);
    EXPECT_EQ(line->head, c.head);
  }
}

TEST(GedcomLineTest, SaysWhyALineDoesNotParse) {
  struct Case {
    const char* label;
    // A std::string, not a pointer, so that the NUL row can carry its length of 7; read as a C
    // string it would end after "1 ".
    std::string line;
    const char* reason;
  };
  // The reason depends on how far the parse gets: "1  NAME x" passes the level check with its
  // first blank, and the second blank is then found where the tag belongs.
  const Case cases[] = {
      {"empty", "", "the line is empty"},
      {"no level", "HEAD", "it does not start with a level number"},
      {"leading blank", " 1 NAME x", "it does not start with a level number"},
      {"three digits", "100 NAME x", "the level number is not one of 0 to 99"},
      {"leading zero", "01 NAME x", "the level number is not one of 0 to 99"},
      {"level alone", "1", "the level number is not followed by one blank"},
      {"tab after level", "1\tNAME x", "the level number is not followed by one blank"},
      {"two blanks after level", "1  NAME x", "there is no tag where the tag belongs"},
      {"identifier not closed", "0 @I1 INDI",
       "the identifier is not \"@\", printable ASCII characters, \"@\""},
      {"empty identifier", "0 @@ INDI",
       "the identifier is not \"@\", printable ASCII characters, \"@\""},
      {"identifier with a DOS byte", "0 @I\x81@ INDI",
       "the identifier is not \"@\", printable ASCII characters, \"@\""},
      {"identifier alone", "0 @I1@", "the identifier is not followed by one blank"},
      {"no tag after identifier", "0 @I1@ ", "there is no tag where the tag belongs"},
      {"tag with a DOS byte", "1 N\x81ME x", "the tag is not followed by a blank or the line end"},
      {"carriage return in value", "1 NOTE a\rb", "the value holds a carriage return"},
      {"NUL byte after level", std::string("1 \0NAME", 7), "there is no tag where the tag belongs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Fresh for each row, so a reason left by an earlier row cannot satisfy the comparison.
    std::string reason;
    EXPECT_FALSE(parseGedcomLine(c.line, &reason).has_value());
    EXPECT_EQ(reason, c.reason);
  }
}

}  // namespace
}  // namespace gedconv
