// The GEDCOM file as bytes: line grammar, identifiers, values passed
// through, and the file only becoming the target once it is complete.
#include "common/gedcom_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "base/run_end.h"
#include "common/testing/gedcom_text.h"
#include "platform/testing/end_of.h"
#include "platform/testing/memory_file_system.h"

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
  const Case cases[] = {{0, "0"},
                        {12, "12"},
                        {-3, "-3"},
                        {32767, "32767"},
                        {-32768, "-32768"},
                        {2147483647, "2147483647"},
                        {-2147483647 - 1, "-2147483648"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    EXPECT_EQ(GedcomWriter::gedcomNumber(c.k), c.text);
  }
}

TEST(GedcomIds, IndividualAndFamily) {
  EXPECT_EQ(GedcomWriter::individualId(12).text(), "@I12@");
  EXPECT_EQ(GedcomWriter::individualId(0).text(), "@I0@");
  EXPECT_EQ(GedcomWriter::individualId(-3).text(), "@I-3@");
  EXPECT_EQ(GedcomWriter::familyId(3).text(), "@F3@");
  EXPECT_EQ(GedcomWriter::familyId(-12).text(), "@F-12@");
  // The widest numbers fill the identifier's room exactly.
  EXPECT_EQ(GedcomWriter::individualId(2147483647).text(), "@I2147483647@");
  EXPECT_EQ(GedcomWriter::familyId(-2147483647 - 1).text(), "@F-2147483648@");
  static_assert(sizeof "@F-2147483648@" - 1 == GedcomId::kMostBytes);
  // Spelled out in place, it writes no byte past its end.
  char bytes[GedcomId::kMostBytes + 2] = "..............?";
  EXPECT_EQ(std::string(bytes, GedcomWriter::familyId(70).spell(bytes + 1)), ".@F70@");
  EXPECT_EQ(std::string(bytes), ".@F70@........?");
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

TEST(GedcomWriter, TagsValuesAndIdsOfEveryShortLengthGiveTheirExactLines) {
  // Each length from empty to beyond two words, so that every way a piece
  // is copied (byte, two or four or eight bytes at a time, a call) is met.
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef";
  for (size_t first = 0; first <= 20; ++first) {
    for (size_t second = 0; second <= 20; ++second) {
      const std::string a = letters.substr(0, first);
      const std::string b = letters.substr(32 - second);
      const std::string file = gedcomLinesOf([&](GedcomWriter& w) {
        w.valueLine(3, a, b);
        w.recordLine(GedcomWriter::familyId(static_cast<int32_t>(first)), b);
        w.pointerLine(1, a, GedcomWriter::individualId(static_cast<int32_t>(second)));
        w.tagLine(2, a);
      });
      ASSERT_EQ(file, "3 " + a + " " + b + "\r\n0 @F" + std::to_string(first) + "@ " + b +
                          "\r\n1 " + a + " @I" + std::to_string(second) + "@\r\n2 " + a + "\r\n")
          << first << " " << second;
    }
  }
  // Identifiers of every length, from "@F0@" to "@I-2147483648@".
  for (int32_t number = 1; number != 0; number = number < 1000000000 ? number * 10 : 0) {
    for (int32_t n : {number - 1, -number, number == 1000000000 ? INT32_MAX : number,
                      number == 1000000000 ? INT32_MIN : -number + 1}) {
      const std::string digits = std::to_string(n);
      const std::string file = gedcomLinesOf([&](GedcomWriter& w) {
        w.pointerLine(1, "CHIL", GedcomWriter::individualId(n));
        w.pointerLine(1, "FAMS", GedcomWriter::familyId(n));
        w.recordLine(GedcomWriter::individualId(n), "INDI");
      });
      ASSERT_EQ(file, "1 CHIL @I" + digits + "@\r\n1 FAMS @F" + digits + "@\r\n0 @I" + digits +
                          "@ INDI\r\n");
    }
  }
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
      {"long value stays on one line", std::string(300, 'x'),
       "1 PLAC " + std::string(300, 'x') + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string file = gedcomLinesOf([&](GedcomWriter& w) { w.valueLine(1, "PLAC", c.value); });
    EXPECT_EQ(file, c.line);
  }
}

TEST(GedcomWriter, LineBreaksFoundAtEveryPlaceOfAValue) {
  // Bytes next to the line breaks in value, and with the top bit set, or
  // plain text, fill values of every length up to five words; a line feed
  // or carriage return goes to each place in turn, or nowhere.
  const std::string fillers[] = {std::string("\x09\x0b\x0c\x0e\x8a\x8d\x00\xff", 8), "Smith, J"};
  for (const std::string& near : fillers) {
    for (size_t length = 1; length <= 40; ++length) {
      std::string filler;
      for (size_t i = 0; i < length; ++i) filler += near[i % near.size()];
      for (char lineBreak : {'\n', '\r'}) {
        for (size_t place = 0; place <= length; ++place) {
          std::string value = filler;
          if (place < length) value[place] = lineBreak;
          std::string expected = value;
          if (place < length) expected[place] = ' ';
          const std::string file =
              gedcomLinesOf([&](GedcomWriter& w) { w.valueLine(1, "NOTE", value); });
          ASSERT_EQ(file, "1 NOTE " + expected + "\r\n")
              << "length " << length << ", place " << place;
        }
      }
    }
  }
}

// A pointer line takes only an identifier, so no text with a line break
// can reach it; any other text goes through valueLine, which blanks them.
TEST(GedcomWriter, PointerLinesTakeIdentifiersOnly) {
  static_assert(std::is_invocable_v<decltype(&GedcomWriter::pointerLine), GedcomWriter&, int,
                                    std::string_view, GedcomId>);
  static_assert(!std::is_invocable_v<decltype(&GedcomWriter::pointerLine), GedcomWriter&, int,
                                     std::string_view, std::string_view>);
  static_assert(!std::is_invocable_v<decltype(&GedcomWriter::pointerLine), GedcomWriter&, int,
                                     std::string_view, const char*>);
  const std::string file = gedcomLinesOf([](GedcomWriter& w) { w.valueLine(1, "CHIL", "@I\n1@"); });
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
    writer.recordLine(GedcomWriter::individualId(1), "INDI");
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
  EXPECT_EQ(endOf([&] { writer.create(fs, "B:\\NOWHERE\\OUT.GED"); }),
            failureText(Failure::kPathNotFound));
  EXPECT_EQ(endOf([&] { writer.create(fs, "B:"); }), failureText(Failure::kBadFileName));
  EXPECT_EQ(endOf([&] { writer.create(fs, "DATA\\OUT.GED"); }), failureText(Failure::kAccessError));
  EXPECT_FALSE(writer.isOpen());
}

// Output files of `inner` with chunks of `chunk` bytes, that keep the size
// of every write they are given. The write numbered `failingWrite` (from 1)
// ends the run with a full disk.
class ChunkedFileSystem : public FileSystem {
 public:
  ChunkedFileSystem(MemoryFileSystem& inner, size_t chunk) : inner_(inner) {
    inner.setChunkSize(chunk);
  }

  std::vector<size_t> writes;
  size_t failingWrite = 0;

  std::unique_ptr<InputFile> openInput(std::string_view dosName) override {
    return inner_.openInput(dosName);
  }
  std::unique_ptr<InputFile> openInputIfPresent(std::string_view dosName) override {
    return inner_.openInputIfPresent(dosName);
  }
  bool isInput(std::string_view dosName) override { return inner_.isInput(dosName); }
  std::unique_ptr<OutputFile> createOutput(std::string_view dosName) override {
    return std::make_unique<File>(*this, inner_.createOutput(dosName));
  }

 private:
  class File : public OutputFile {
   public:
    File(ChunkedFileSystem& files, std::unique_ptr<OutputFile> inner)
        : files_(files), inner_(std::move(inner)) {}
    void write(std::string_view bytes) override {
      files_.writes.push_back(bytes.size());
      if (files_.writes.size() == files_.failingWrite) fail(Failure::kDiskFull);
      inner_->write(bytes);
    }
    size_t chunkSize() const override { return inner_->chunkSize(); }
    void commit() override { inner_->commit(); }

   private:
    ChunkedFileSystem& files_;
    std::unique_ptr<OutputFile> inner_;
  };

  MemoryFileSystem& inner_;
};

// Line k of a long file: a note whose value holds a line break at a place
// that moves from line to line, so that breaks fall on every side of every
// chunk boundary, and the line as it must be written.
struct NumberedNote {
  std::string value;
  std::string line;
};

NumberedNote numberedNote(int k) {
  std::string value = "Note " + std::to_string(k) + " of the file" + std::string(k % 23, '.');
  value[static_cast<size_t>(k * 7) % value.size()] = k % 2 == 0 ? '\n' : '\r';
  std::string written = value;
  std::replace(written.begin(), written.end(), '\n', ' ');
  std::replace(written.begin(), written.end(), '\r', ' ');
  return {value, "1 NOTE " + written + "\r\n"};
}

void writeNumberedNote(GedcomWriter& writer, int k, std::string& file) {
  NumberedNote note = numberedNote(k);
  writer.valueLine(1, "NOTE", note.value);
  file += note.line;
}

// writeNumberedNote, then a record line and a pointer line whose
// identifiers grow and shrink from line to line, so that they too are met
// by chunk boundaries at every place.
void writeNumberedLines(GedcomWriter& writer, int k, std::string& file) {
  writeNumberedNote(writer, k, file);
  int32_t number = 0;  // 0, 9, -99, 999, ... up to nine nines
  for (int digit = 0; digit < k % 10; ++digit) number = number * 10 + 9;
  if (k % 2 == 1) number = -number;
  writer.recordLine(GedcomWriter::individualId(number), "INDI");
  writer.pointerLine(2, "FAMS", GedcomWriter::familyId(k));
  file += "0 @I" + std::to_string(number) + "@ INDI\r\n2 FAMS @F" + std::to_string(k) + "@\r\n";
}

TEST(GedcomWriter, LinesGoOutInWritesOfExactlyTheFilesChunkSize) {
  constexpr size_t kBuffer = GedcomWriter::kBufferSize;
  struct Case {
    size_t chunk;
    size_t written;  // the size of every write but the last
  };
  const Case cases[] = {
      {1, 1}, {7, 7}, {64, 64}, {4096, 4096}, {kBuffer, kBuffer}, {4 * kBuffer, kBuffer}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chunk);
    MemoryFileSystem memory;
    ChunkedFileSystem files(memory, c.chunk);
    GedcomWriter writer;
    writer.create(files, "OUT.GED");
    std::string expected;
    for (int k = 0; expected.size() < 3 * kBuffer + 100; ++k)
      writeNumberedLines(writer, k, expected);
    // A full buffer is handed over only when more bytes follow it.
    const size_t before = (expected.size() - 1) / c.written;
    EXPECT_EQ(files.writes.size(), before);
    writer.close();
    EXPECT_EQ(memory.file("OUT.GED"), expected);
    ASSERT_EQ(files.writes.size(), before + 1);
    for (size_t i = 0; i < before; ++i) ASSERT_EQ(files.writes[i], c.written) << "write " << i;
    EXPECT_EQ(files.writes.back(), expected.size() - before * c.written);
  }
}

TEST(GedcomWriter, WithoutAChunkSizeEachLineIsOneWrite) {
  MemoryFileSystem memory;
  ChunkedFileSystem files(memory, 0);
  const std::string longValue(GedcomWriter::kBufferSize + 10, 'x');
  std::string file = gedcomLinesOf([&](GedcomWriter& w) {
    w.writeHeader();
    w.recordLine(GedcomWriter::individualId(1), "INDI");
    w.valueLine(1, "NAME", "Ann\n/Lee/");
    w.tagLine(1, "BIRT");
    w.writeTrailer();
  });
  GedcomWriter writer;
  writer.create(files, "OUT.GED");
  writer.writeHeader();
  writer.recordLine(GedcomWriter::individualId(1), "INDI");
  writer.valueLine(1, "NAME", "Ann\n/Lee/");
  writer.tagLine(1, "BIRT");
  writer.writeTrailer();
  EXPECT_EQ(files.writes, (std::vector<size_t>{8, 13, 18, 8, 8}));
  // A line longer than the buffer goes in the buffer's fill, then the rest.
  writer.valueLine(1, "NOTE", longValue);
  EXPECT_EQ(files.writes.size(), 7u);
  EXPECT_EQ(files.writes[5], GedcomWriter::kBufferSize);
  EXPECT_EQ(files.writes[6], longValue.size() + 9 - GedcomWriter::kBufferSize);
  writer.close();
  EXPECT_EQ(files.writes.size(), 7u);
  EXPECT_EQ(memory.file("OUT.GED"), file + "1 NOTE " + longValue + "\r\n");
}

TEST(GedcomWriter, BytesFillingTheChunkExactlyWaitForClose) {
  struct Case {
    const char* label;
    std::vector<std::string> lines;
    std::vector<size_t> writes;  // once closed
  };
  const Case cases[] = {
      {"no line at all", {}, {}},
      {"one byte short of the chunk", {"0 HEAD", "0 TRL"}, {15}},
      {"the chunk exactly", {"0 HEAD", "0 TRLR"}, {16}},
      {"one byte over", {"0 HEAD", "0 TRLRX"}, {16, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MemoryFileSystem memory;
    ChunkedFileSystem files(memory, 16);
    GedcomWriter writer;
    writer.create(files, "OUT.GED");
    std::string expected;
    for (const std::string& line : c.lines) {
      writer.writeLine(line);
      expected += line + "\r\n";
    }
    EXPECT_EQ(files.writes.size(), c.writes.empty() ? 0 : c.writes.size() - 1);
    writer.close();
    EXPECT_EQ(files.writes, c.writes);
    EXPECT_EQ(memory.file("OUT.GED"), expected);
  }
}

// A failing write ends the run on the line whose bytes overflow a full
// chunk, and nothing of the file is left.
TEST(GedcomWriter, AFailingChunkEndsTheRunOnTheLineThatOverflowsIt) {
  constexpr size_t kChunk = 100;
  for (size_t failing : {1, 2, 3}) {
    SCOPED_TRACE(failing);
    MemoryFileSystem memory;
    memory.addFile("OUT.GED", "old");
    ChunkedFileSystem files(memory, kChunk);
    files.failingWrite = failing;
    int linesDone = 0;
    size_t bytesDone = 0;
    const std::string failure = endOf([&] {
      GedcomWriter writer;
      writer.create(files, "OUT.GED");
      for (; linesDone < 1000; ++linesDone) {
        const NumberedNote note = numberedNote(linesDone);
        writer.valueLine(1, "NOTE", note.value);
        bytesDone += note.line.size();
      }
      writer.close();
    });
    EXPECT_EQ(failure, failureText(Failure::kDiskFull));
    EXPECT_EQ(files.writes.size(), failing);
    EXPECT_LE(bytesDone, kChunk * failing);
    EXPECT_GT(bytesDone + numberedNote(linesDone).line.size(), kChunk * failing);
    EXPECT_EQ(memory.file("OUT.GED"), "old");
    EXPECT_EQ(memory.openOutputs(), 0);
  }
}

// Builds "1 NOTE " + value in place with room for `room` bytes, writing
// `junk` after the value as a caller that copies whole words may; false
// when the writer has not the room.
bool noteInPlace(GedcomWriter& writer, const std::string& value, size_t room,
                 const std::string& junk) {
  char* at = writer.startValueLine(1, "NOTE", room);
  if (at == nullptr) return false;
  std::copy(value.begin(), value.end(), at);
  std::copy(junk.begin(), junk.end(), at + value.size());
  writer.endValueLine(at + value.size());
  return true;
}

TEST(GedcomWriter, AValueLineBuiltInPlaceIsTheValueLine) {
  for (size_t chunk : {size_t{0}, size_t{256}, GedcomWriter::kBufferSize}) {
    SCOPED_TRACE(chunk);
    MemoryFileSystem memory;
    memory.setChunkSize(chunk);
    GedcomWriter writer;
    writer.create(memory, "OUT.GED");
    std::string expected;
    for (const std::string& value : {std::string(), std::string("x"), std::string(40, 'y')}) {
      // Bytes after the value's end, a line break among them, are left out.
      ASSERT_TRUE(noteInPlace(writer, value, 48, "\r\n junk"));
      writer.valueLine(2, "PLAC", value);
      expected += "1 NOTE " + value + "\r\n2 PLAC " + value + "\r\n";
    }
    writer.close();
    EXPECT_EQ(memory.file("OUT.GED"), expected);
  }
}

TEST(GedcomWriter, AValueLineIsBuiltInPlaceOnlyWhereTheChunkHasRoomForIt) {
  // After "0 HEAD" (8 bytes) a chunk of 64 has 56 left: "1 NOTE " and CR LF
  // take 9 of them, so the value can have room for at most 47 bytes.
  constexpr size_t kChunk = 64;
  for (size_t room : {size_t{0}, size_t{46}, size_t{47}, size_t{48}, size_t{500}}) {
    SCOPED_TRACE(room);
    MemoryFileSystem memory;
    memory.setChunkSize(kChunk);
    GedcomWriter writer;
    writer.create(memory, "OUT.GED");
    writer.writeHeader();
    const bool built = noteInPlace(writer, "abc", room, "");
    EXPECT_EQ(built, room <= 47);
    // Without the room nothing was written: the line goes through valueLine.
    if (!built) writer.valueLine(1, "NOTE", "abc");
    // The chunk fills and goes out as it does for any line.
    writer.valueLine(1, "NOTE", std::string(100, 'z'));
    writer.close();
    EXPECT_EQ(memory.file("OUT.GED"),
              "0 HEAD\r\n1 NOTE abc\r\n1 NOTE " + std::string(100, 'z') + "\r\n");
  }
}

TEST(GedcomWriter, MisuseIsAProgrammingError) {
  MemoryFileSystem fs;
  GedcomWriter writer;
  EXPECT_THROW(writer.writeLine("0 HEAD"), std::logic_error);
  EXPECT_THROW(writer.writeHeader(), std::logic_error);
  EXPECT_THROW(writer.close(), std::logic_error);
  EXPECT_THROW(writer.startValueLine(1, "NOTE", 1), std::logic_error);
  writer.create(fs, "OUT.GED");
  EXPECT_THROW(writer.create(fs, "OTHER.GED"), std::logic_error);
  EXPECT_THROW(writer.tagLine(10, "BIRT"), std::logic_error);
  EXPECT_THROW(writer.valueLine(-1, "NAME", "x"), std::logic_error);
  EXPECT_THROW(writer.startValueLine(10, "NOTE", 1), std::logic_error);
  writer.writeTrailer();
  writer.close();
  EXPECT_THROW(writer.writeTrailer(), std::logic_error);
  EXPECT_THROW(writer.close(), std::logic_error);
  EXPECT_EQ(fs.file("OUT.GED"), "0 TRLR\r\n");
}

}  // namespace
}  // namespace gedconv
