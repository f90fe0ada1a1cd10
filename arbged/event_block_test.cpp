#include "arbged/event_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "arbged/arbolix_layout.h"
#include "arbged/arbolix_tables.h"
#include "arbged/child_placement.h"
#include "arbged/marriage_records.h"
#include "arbged/person_records.h"
#include "arbged/record_file.h"
#include "arbged/testing/arbolix_encoder.h"
#include "common/dialogue.h"
#include "common/testing/gedcom_text.h"
#include "platform/testing/memory_file_system.h"
#include "platform/testing/scripted_console.h"

namespace gedconv {
namespace {

using test::gedcomLinesOf;

TEST(IsBlankField, OnlyBlanksAtAnyLengthAndPosition) {
  EXPECT_TRUE(isBlankField(""));
  // Every length up to beyond a whole event block: all blanks, then one
  // other byte at each place in turn.
  for (size_t length = 1; length <= arbolix::kEventBlockWidth + 9; ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    EXPECT_TRUE(isBlankField(std::string(length, ' ')));
    for (size_t at = 0; at < length; ++at) {
      for (char other : {'x', '\0', '\t', '\xa0'}) {
        std::string field(length, ' ');
        field[at] = other;
        EXPECT_FALSE(isBlankField(field)) << "at " << at;
      }
    }
  }
}

TEST(WriteEventBlock, WritesTheLinesOfThePresentFields) {
  const std::string noDate(11, ' ');
  struct Case {
    const char* label;
    std::string date, p1, p2, p3;
    std::string lines;
  };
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
  // Each case as given, and with its places blank-filled to their field
  // widths, as a record holds them (the places are then copied whole).
  const auto filled = [](const std::string& place, size_t width) {
    return place + std::string(width - std::min(width, place.size()), ' ');
  };
  for (const Case& c : cases) {
    for (bool toWidths : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (toWidths ? ", places at their widths" : ""));
      const std::string p1 = toWidths ? filled(c.p1, arbolix::kPlace1Width) : c.p1;
      const std::string p2 = toWidths ? filled(c.p2, arbolix::kPlace2Width) : c.p2;
      const std::string p3 = toWidths ? filled(c.p3, arbolix::kPlace3Width) : c.p3;
      EXPECT_EQ(gedcomLinesOf([&](GedcomWriter& writer) {
                  writeEventBlock(writer, "BIRT", c.date, p1, p2, p3);
                }),
                c.lines);
    }
  }
}

TEST(WriteEventBlock, JoinsPlacesOfEveryLengthUpToTheirWidths) {
  // Parts of every length at their field widths, and the same parts cut to
  // their lengths: the same PLAC value, commas right after each part.
  using arbolix::kPlace1Width;
  using arbolix::kPlace2Width;
  using arbolix::kPlace3Width;
  const std::string letters = "abcdefghijklmnopqrstuvwxyz";
  for (size_t n1 = 0; n1 <= kPlace1Width; ++n1) {
    for (size_t n2 : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{9}, kPlace2Width}) {
      for (size_t n3 : {size_t{0}, size_t{1}, size_t{8}, kPlace3Width - 1, kPlace3Width}) {
        if (n1 + n2 + n3 == 0) continue;
        SCOPED_TRACE(std::to_string(n1) + ", " + std::to_string(n2) + ", " + std::to_string(n3));
        const std::string a = letters.substr(0, n1);
        const std::string b = letters.substr(5, n2);
        const std::string c = letters.substr(10, n3);
        const std::string lines = "1 BIRT\r\n2 PLAC " + a + "," + b + "," + c + "\r\n";
        const std::string noDate(11, ' ');
        EXPECT_EQ(gedcomLinesOf([&](GedcomWriter& writer) {
                    writeEventBlock(writer, "BIRT", noDate, a, b, c);
                  }),
                  lines);
        EXPECT_EQ(gedcomLinesOf([&](GedcomWriter& writer) {
                    writeEventBlock(writer, "BIRT", noDate, a + std::string(kPlace1Width - n1, ' '),
                                    b + std::string(kPlace2Width - n2, ' '),
                                    c + std::string(kPlace3Width - n3, ' '));
                  }),
                  lines);
      }
    }
  }
}

// The lines writeRecordEvent writes for the marriage block of a MARRFILE
// record, and those writeEventBlock writes for the block's four fields.
struct BothWays {
  std::string ofRecord;
  std::string ofFields;
};

BothWays marriageEventLines(const std::string& record) {
  MemoryFileSystem fileSystem;
  fileSystem.addFile("MARRFILE", record);
  RecordFile marrfile = openRecordFile(fileSystem, "MARRFILE", arbolix::marrfile::kRecordLength);
  readRecord(marrfile, 1);
  const arbolix::EventBlock& block = arbolix::marrfile::kMarriage;
  BothWays lines;
  lines.ofRecord = gedcomLinesOf(
      [&](GedcomWriter& writer) { writeRecordEvent(writer, "MARR", marrfile, block); });
  lines.ofFields = gedcomLinesOf([&](GedcomWriter& writer) {
    writeEventBlock(writer, "MARR", marrfile.text(block.date), marrfile.text(block.place1),
                    marrfile.text(block.place2), marrfile.text(block.place3));
  });
  return lines;
}

TEST(WriteRecordEvent, WritesWhatTheFieldsWriteForEveryByteOfTheBlock) {
  const arbolix::EventBlock& block = arbolix::marrfile::kMarriage;
  ASSERT_EQ(block.all.offset, block.date.offset);
  ASSERT_EQ(block.all.width, block.place3.offset + block.place3.width - block.date.offset);
  // The bytes around the block are not blank: only the block's own bytes count.
  ArbolixMarriage blank;
  blank.marriage = {"", "", "", ""};
  const std::string blankRecord = encodeMarriageRecord(blank, 'u');
  EXPECT_EQ(marriageEventLines(blankRecord).ofRecord, "");
  EXPECT_EQ(marriageEventLines(blankRecord).ofFields, "");
  // One byte that is not a blank at each place of the block in turn: the
  // first and last byte of each field among them.
  for (size_t at = block.all.offset; at < block.all.offset + block.all.width; ++at) {
    for (char other : {'x', '\0', '\xa0'}) {
      std::string record = blankRecord;
      record[at] = other;
      SCOPED_TRACE("byte " + std::to_string(at) + " is " + std::to_string(other));
      const BothWays lines = marriageEventLines(record);
      EXPECT_NE(lines.ofRecord, "");
      EXPECT_EQ(lines.ofRecord, lines.ofFields);
    }
  }
  // A block with all four fields present.
  ArbolixMarriage full;
  full.marriage = {"3 jun 1880", "Cork", "Munster", "Ireland"};
  const BothWays lines = marriageEventLines(encodeMarriageRecord(full, 'u'));
  EXPECT_EQ(lines.ofRecord, "1 MARR\r\n2 DATE 3 JUN 1880 \r\n2 PLAC Cork,Munster,Ireland\r\n");
  EXPECT_EQ(lines.ofRecord, lines.ofFields);
}

}  // namespace
}  // namespace gedconv
