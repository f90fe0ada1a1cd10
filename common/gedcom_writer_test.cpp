// The GEDCOM file as bytes: line grammar, identifiers, values passed
// through, and the file only becoming the target once it is complete.
#include "common/gedcom_writer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "common/testing/gedcom_text.h"
#include "platform/run_end.h"
#include "platform/testing/memory_file_system.h"
#include "platform/testing/end_of.h"

namespace gedconv {
namespace {

using test::crlf;
using test::endOf;
using test::gedcomLinesOf;

TEST(GedcomNumber, DigitsOnlyWithMinusForNegatives) {
  struct Case {
    int32_t k;
    const char* text;
  };
  const Case cases[] = {{0, "0"},          {12, "12"},        {-3, "-3"},
                        {32767, "32767"},  {-32768, "-32768"}, {2147483647, "2147483647"},
                        {-2147483647 - 1, "-2147483648"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    EXPECT_EQ(GedcomWriter::gedcomNumber(c.k), c.text);
  }
}

TEST(GedcomIds, IndividualAndFamily) {
  EXPECT_EQ(GedcomWriter::individualId(12), "@I12@");
  EXPECT_EQ(GedcomWriter::individualId(0), "@I0@");
  EXPECT_EQ(GedcomWriter::individualId(-3), "@I-3@");
  EXPECT_EQ(GedcomWriter::familyId(3), "@F3@");
  EXPECT_EQ(GedcomWriter::familyId(-12), "@F-12@");
}

TEST(GedcomWriter, EveryLineBuilderGivesItsExactLine) {
  std::string file = gedcomLinesOf([](GedcomWriter& w) {
    w.writeHeader();
    w.recordLine(GedcomWriter::individualId(12), "INDI");
    w.valueLine(1, "NAME", "John /Smith/");
    w.valueLine(1, "SEX", " ");
    w.tagLine(1, "BIRT");
    w.valueLine(2, "DATE", "05 JAN 1900");
    w.valueLine(1, "NAME", "");
    w.pointerLine(1, "FAMS", GedcomWriter::familyId(2));
    w.pointerLine(1, "FAMC", GedcomWriter::familyId(-3));
    w.recordLine(GedcomWriter::familyId(12), "FAM");
    w.pointerLine(1, "HUSB", GedcomWriter::individualId(5));
    w.valueLine(1, "MARR", "");
    w.tagLine(1, "MARR");
    w.writeTrailer();
  });
  EXPECT_EQ(file, crlf({
                      "0 HEAD",
                      "0 @I12@ INDI",
                      "1 NAME John /Smith/",
                      "1 SEX  ",
                      "1 BIRT",
                      "2 DATE 05 JAN 1900",
                      "1 NAME ",
                      "1 FAMS @F2@",
                      "1 FAMC @F-3@",
                      "0 @F12@ FAM",
                      "1 HUSB @I5@",
                      "1 MARR ",
                      "1 MARR",
                      "0 TRLR",
                  }));
  // Nothing after the CR LF of the last line.
  EXPECT_EQ(file.substr(file.size() - 8), "0 TRLR\r\n");
}

TEST(GedcomWriter, OnlyHeaderAndTrailer) {
  std::string file = gedcomLinesOf([](GedcomWriter& w) {
    w.writeHeader();
    w.writeTrailer();
  });
  EXPECT_EQ(file, "0 HEAD\r\n0 TRLR\r\n");
}

TEST(GedcomWriter, ValueBytes) {
  struct Case {
    const char* label;
    std::string value;
    std::string line;
  };
  const Case cases[] = {
      {"line feed becomes a blank", "Smith\nJones", "1 PLAC Smith Jones\r\n"},
      {"carriage return becomes a blank", "a\rb", "1 PLAC a b\r\n"},
      {"CR LF pair becomes two blanks", "x\r\ny", "1 PLAC x  y\r\n"},
      {"at sign written once, not doubled", "me@home", "1 PLAC me@home\r\n"},
      {"bytes above 127 unchanged", "M\x81nchen \xff", "1 PLAC M\x81nchen \xff\r\n"},
      {"byte 0 and other controls unchanged", std::string("a\0b\x1a\t\x07", 6),
       "1 PLAC " + std::string("a\0b\x1a\t\x07", 6) + "\r\n"},
      {"trailing blanks kept", "Leeds   ", "1 PLAC Leeds   \r\n"},
      {"long value stays on one line", std::string(300, 'x'), "1 PLAC " + std::string(300, 'x') + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string file = gedcomLinesOf([&](GedcomWriter& w) { w.valueLine(1, "PLAC", c.value); });
    EXPECT_EQ(file, c.line);
  }
}

TEST(GedcomWriter, LineBreaksFoundAtEveryPlaceOfAValue) {
  // Bytes next to the line breaks in value, and with the top bit set, fill
  // values of every length up to three words; a line feed or carriage
  // return goes to each place in turn, or nowhere.
  const std::string near = std::string("\x09\x0b\x0c\x0e\x8a\x8d\x00\xff", 8);
  for (size_t length = 1; length <= 24; ++length) {
    std::string filler;
    for (size_t i = 0; i < length; ++i) filler += near[i % near.size()];
    for (char lineBreak : {'\n', '\r'}) {
      for (size_t place = 0; place <= length; ++place) {
        std::string value = filler;
        if (place < length) value[place] = lineBreak;
        std::string expected = value;
        if (place < length) expected[place] = ' ';
        const std::string file = gedcomLinesOf([&](GedcomWriter& w) { w.valueLine(1, "NOTE", value); });
        ASSERT_EQ(file, "1 NOTE " + expected + "\r\n") << "length " << length << ", place " << place;
      }
    }
  }
}

TEST(GedcomWriter, PointerValuesAreCleanedLikeValues) {
  std::string file = gedcomLinesOf([](GedcomWriter& w) { w.pointerLine(1, "CHIL", "@I\n1@"); });
  EXPECT_EQ(file, "1 CHIL @I 1@\r\n");
}

TEST(GedcomWriter, WriteLineAddsOnlyCrLf) {
  std::string file = gedcomLinesOf([](GedcomWriter& w) {
    w.writeLine("");
    w.writeLine("0 HEAD ");
  });
  EXPECT_EQ(file, "\r\n0 HEAD \r\n");
}

TEST(GedcomWriter, ReplacesALongerExistingFileCompletely) {
  MemoryFileSystem fs;
  fs.addFile("OUT.GED", std::string(1000, 'z'));
  GedcomWriter writer;
  writer.create(fs, "b:out.ged");
  writer.writeHeader();
  writer.writeTrailer();
  writer.close();
  EXPECT_FALSE(writer.isOpen());
  EXPECT_EQ(fs.file("OUT.GED"), "0 HEAD\r\n0 TRLR\r\n");
  EXPECT_EQ(fs.paths(), std::vector<std::string>{"OUT.GED"});
}

TEST(GedcomWriter, NothingIsVisibleBeforeClose) {
  MemoryFileSystem fs;
  GedcomWriter writer;
  writer.create(fs, "OUT.GED");
  writer.writeHeader();
  EXPECT_TRUE(writer.isOpen());
  EXPECT_EQ(fs.file("OUT.GED"), std::nullopt);
  EXPECT_EQ(fs.openOutputs(), 1);
}

TEST(GedcomWriter, ARunEndingEarlyLeavesNoFileBehind) {
  MemoryFileSystem fs;
  {
    GedcomWriter writer;
    writer.create(fs, "OUT.GED");
    writer.writeHeader();
    writer.recordLine("@I1@", "INDI");
  }  // the run ended here, without the trailer
  EXPECT_TRUE(fs.paths().empty());
  EXPECT_EQ(fs.openOutputs(), 0);
}

TEST(GedcomWriter, ARunEndingEarlyLeavesTheOldTargetAsItWas) {
  MemoryFileSystem fs;
  fs.addFile("OUT.GED", "old contents\r\n");
  {
    GedcomWriter writer;
    writer.create(fs, "OUT.GED");
    writer.writeHeader();
  }
  EXPECT_EQ(fs.file("OUT.GED"), "old contents\r\n");
  EXPECT_EQ(fs.paths(), std::vector<std::string>{"OUT.GED"});
  EXPECT_EQ(fs.openOutputs(), 0);
}

TEST(GedcomWriter, WriteAndCloseFailuresEndTheRunAndKeepTheOldTarget) {
  struct Case {
    const char* label;
    MemoryFileSystem::Operation operation;
    Failure failure;
  };
  const Case cases[] = {
      {"disk full on a write", MemoryFileSystem::Operation::kWrite, Failure::kDiskFull},
      {"device error on a write", MemoryFileSystem::Operation::kWrite, Failure::kDeviceIoError},
      {"disk full on close", MemoryFileSystem::Operation::kCommit, Failure::kDiskFull},
      {"device error on close", MemoryFileSystem::Operation::kCommit, Failure::kDeviceIoError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MemoryFileSystem fs;
    fs.addFile("OUT.GED", "old");
    fs.failNext(c.operation, c.failure, c.operation == MemoryFileSystem::Operation::kWrite ? 1 : 0);
    std::string failure = endOf([&] {
      GedcomWriter writer;
      writer.create(fs, "OUT.GED");
      writer.writeHeader();
      writer.writeTrailer();
      writer.close();
    });
    EXPECT_EQ(failure, failureText(c.failure));
    EXPECT_EQ(fs.file("OUT.GED"), "old");
    EXPECT_EQ(fs.paths(), std::vector<std::string>{"OUT.GED"});
    EXPECT_EQ(fs.openOutputs(), 0);
  }
}

TEST(GedcomWriter, AFailedCloseLeavesTheWriterClosed) {
  MemoryFileSystem fs;
  fs.failNext(MemoryFileSystem::Operation::kCommit, Failure::kDiskFull);
  GedcomWriter writer;
  writer.create(fs, "OUT.GED");
  writer.writeHeader();
  EXPECT_EQ(endOf([&] { writer.close(); }), failureText(Failure::kDiskFull));
  EXPECT_FALSE(writer.isOpen());
  EXPECT_EQ(fs.openOutputs(), 0);
  EXPECT_TRUE(fs.paths().empty());
}

TEST(GedcomWriter, CreateFailuresEndTheRun) {
  MemoryFileSystem fs;
  fs.addFolder("DATA");
  fs.makeReadOnly("DATA");
  GedcomWriter writer;
  EXPECT_EQ(endOf([&] { writer.create(fs, "B:\\NOWHERE\\OUT.GED"); }), failureText(Failure::kPathNotFound));
  EXPECT_EQ(endOf([&] { writer.create(fs, "B:"); }), failureText(Failure::kBadFileName));
  EXPECT_EQ(endOf([&] { writer.create(fs, "DATA\\OUT.GED"); }), failureText(Failure::kAccessError));
  EXPECT_FALSE(writer.isOpen());
}

TEST(GedcomWriter, MisuseIsAProgrammingError) {
  MemoryFileSystem fs;
  GedcomWriter writer;
  EXPECT_THROW(writer.writeLine("0 HEAD"), std::logic_error);
  EXPECT_THROW(writer.writeHeader(), std::logic_error);
  EXPECT_THROW(writer.close(), std::logic_error);
  writer.create(fs, "OUT.GED");
  EXPECT_THROW(writer.create(fs, "OTHER.GED"), std::logic_error);
  EXPECT_THROW(writer.tagLine(10, "BIRT"), std::logic_error);
  EXPECT_THROW(writer.valueLine(-1, "NAME", "x"), std::logic_error);
  writer.writeTrailer();
  writer.close();
  EXPECT_THROW(writer.writeTrailer(), std::logic_error);
  EXPECT_THROW(writer.close(), std::logic_error);
  EXPECT_EQ(fs.file("OUT.GED"), "0 TRLR\r\n");
}

}  // namespace
}  // namespace gedconv
