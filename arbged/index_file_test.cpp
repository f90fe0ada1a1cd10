#include "arbged/index_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/testing/end_of.h"
#include "platform/testing/memory_file_system.h"

namespace gedconv {
namespace {

using test::endOf;

// `text` placed so that its first `before` bytes end the first chunk of the
// file and the rest begins the second, blanks before it.
std::string acrossChunks(const std::string& text, size_t before = 2) {
  return std::string(ChunkReader::kChunkSize - before, ' ') + text;
}

// Bytes after the values a case reads: a line end, then more than any
// value takes, so that each value of the case lies well inside the buffer.
const std::string kTail = "\r\n" + std::string(16, 'x');

// The ways a value is read: with a cursor of its own (as the counts are),
// with one cursor held over all the values (as the pairs are), and a byte at
// a time only. Each must read every form alike.
enum class Reading { kOwnCursor, kHeldCursor, kByBytes };
const Reading kReadings[] = {Reading::kOwnCursor, Reading::kHeldCursor, Reading::kByBytes};

const char* nameOf(Reading reading) {
  switch (reading) {
    case Reading::kOwnCursor:
      return "own cursor";
    case Reading::kHeldCursor:
      return "held cursor";
    case Reading::kByBytes:
      return "by bytes";
  }
  return "";
}

// The values read one after the other from an index file holding `text`,
// joined by "|", until `count` are read or the run ends; then the failure.
std::string readValues(const std::string& text, int count, Reading reading = Reading::kOwnCursor) {
  MemoryFileSystem fileSystem;
  fileSystem.addFile("INDEX", text);
  std::unique_ptr<IndexFile> file = openIndexFile(fileSystem, "INDEX");
  std::string result;
  std::string end = endOf([&] {
    if (reading == Reading::kOwnCursor) {
      for (int i = 0; i < count; ++i) {
        if (i > 0) result += '|';
        result += std::to_string(readIndexValue(*file));
      }
      return;
    }
    ChunkReader::Cursor in(file->reader());
    for (int i = 0; i < count; ++i) {
      if (i > 0) result += '|';
      result += std::to_string(reading == Reading::kHeldCursor ? readIndexValue(in)
                                                               : readIndexValueByBytes(in));
    }
  });
  if (end != "completed") result += end;
  return result;
}

TEST(ReadIndexValue, ReadsTheValuesOfEveryAcceptedForm) {
  struct Case {
    const char* label;
    std::string text;
    int count;
    const char* values;
  };
  const Case cases[] = {
      {"comma", "12,3", 2, "12|3"},
      {"blanks around the comma", "12 , 3", 2, "12|3"},
      {"CR LF lines", "12\r\n3\r\n", 2, "12|3"},
      {"LF lines", "12\n3\n", 2, "12|3"},
      {"blanks and line feeds before a value", "  \n \n12\r\n  3", 2, "12|3"},
      {"blank alone separates", "12 3", 2, "12|3"},
      {"CR where a value begins is 0", "2\r\n\r\n5", 3, "2|0|5"},
      {"comma where a value begins is 0", "1,,4", 3, "1|0|4"},
      {"a CR without LF ends the value", "7\r8", 2, "7|8"},
      {"signs", "-5,+6,-0", 3, "-5|6|0"},
      {"leading zeros", "0007", 1, "7"},
      {"limits", "32767,-32768", 2, "32767|-32768"},
      {"many leading zeros stay in range", "000000000000000000001", 1, "1"},
      {"last value without a line end", "4,5", 2, "4|5"},
      {"values after those asked for are not read", "1,2,x", 2, "1|2"},
      {"index as Arbolix writes it", "2\r\n5,9\r\n6,9\r\n", 5, "2|5|9|6|9"},
      // The file is read a chunk at a time; a value may span two chunks.
      {"digits across a chunk border", acrossChunks("123,45"), 2, "123|45"},
      {"sign and digits across a chunk border", acrossChunks("-5,6", 1), 2, "-5|6"},
      {"separator after the last byte of a chunk", acrossChunks("12,7", 2), 2, "12|7"},
      {"line ends across a chunk border", acrossChunks("12\r\n\r\n7", 3), 3, "12|0|7"},
      {"five digits", "12345,00001\r\n", 2, "12345|1"},
      {"six digits", "012345,000001\r\n", 2, "12345|1"},
  };
  for (const Case& c : cases) {
    for (const std::string& tail : {std::string(), kTail}) {
      for (Reading reading : kReadings) {
        SCOPED_TRACE(std::string(c.label) + (tail.empty() ? "" : ", more bytes after") + ", " +
                     nameOf(reading));
        EXPECT_EQ(readValues(c.text + tail, c.count, reading), c.values);
      }
    }
  }
}

TEST(ReadIndexValue, EndsTheRunOnMissingOrDamagedValues) {
  struct Case {
    const char* label;
    std::string text;
    int count;
    const char* values;
  };
  const Case cases[] = {
      {"empty file", "", 1, "Input past end of file"},
      {"end of file after the separator", "12\r\n", 2, "12|Input past end of file"},
      {"only blanks and line feeds left", "12, \n \n", 2, "12|Input past end of file"},
      {"a letter", "1x", 1, "Bad index value"},
      {"a sign alone", "-", 1, "Bad index value"},
      {"a sign before a blank", "- 5", 1, "Bad index value"},
      {"a decimal point", "1.5", 1, "Bad index value"},
      {"an exponent", "1E3", 1, "Bad index value"},
      {"a tab", "\t5", 1, "Bad index value"},
      {"an end-of-file byte", "5\x1a", 1, "Bad index value"},
      {"above 16 bits", "32768", 1, "Bad index value"},
      {"below 16 bits", "-32769", 1, "Bad index value"},
      {"a very long number", std::string(400, '9'), 1, "Bad index value"},
      {"a letter after a chunk border", acrossChunks("12x"), 1, "Bad index value"},
      {"end of file at a chunk border", acrossChunks("12\r\n", 4), 2, "12|Input past end of file"},
      {"out of range across a chunk border", acrossChunks("32768"), 1, "Bad index value"},
      {"above 16 bits before a comma", "32768,1", 1, "Bad index value"},
      {"six digits out of range", "100000\r\n", 1, "Bad index value"},
      {"a letter after five digits", "12345x,", 1, "Bad index value"},
  };
  for (const Case& c : cases) {
    for (const std::string& tail : {std::string(), kTail}) {
      // A value at the end of the file fails only there.
      if (!tail.empty() && std::string(c.values).ends_with("Input past end of file")) continue;
      for (Reading reading : kReadings) {
        SCOPED_TRACE(std::string(c.label) + (tail.empty() ? "" : ", more bytes after") + ", " +
                     nameOf(reading));
        EXPECT_EQ(readValues(c.text + tail, c.count, reading), c.values);
      }
    }
  }
}

// readCommonIndexValue on `text` followed by blanks up to eight bytes (or
// the text's first eight bytes): the value and the bytes taken as "v/n", or
// "-1" when the form is not the common one and nothing is taken.
std::string commonValue(std::string text) {
  text.resize(std::max<size_t>(text.size(), 8), ' ');
  size_t length = 99;
  const int32_t value = readCommonIndexValue(reinterpret_cast<const uint8_t*>(text.data()), length);
  if (value < 0) return length == 99 ? "-1" : "-1 with a length";
  return std::to_string(value) + "/" + std::to_string(length);
}

TEST(ReadCommonIndexValue, TakesOneToFiveDigitsAndTheirSeparator) {
  struct Case {
    const char* text;
    const char* result;
  };
  const Case cases[] = {
      {"0,", "0/2"},
      {"7\r\n", "7/3"},
      {"12,34567", "12/3"},
      {"123\r\n45", "123/5"},
      {"4321,", "4321/5"},
      {"32767,", "32767/6"},
      {"32767\r\n", "32767/7"},
      {"00000,", "0/6"},
      {"00012\r\n", "12/7"},
      {"9,9,9,9,", "9/2"},
      // Forms read a byte at a time instead.
      {"32768,", "-1"},
      {"99999\r\n", "-1"},
      {"000001,", "-1"},
      {"12345678", "-1"},
      {",5", "-1"},
      {"\r\n", "-1"},
      {"-5,", "-1"},
      {"+5,", "-1"},
      {" 5,", "-1"},
      {"5 ,", "-1"},
      {"5\n", "-1"},
      {"5\r6", "-1"},
      {"5\r\r\n", "-1"},
      {"5x", "-1"},
      {"5/", "-1"},
      {"5:", "-1"},
      {"5\x1a", "-1"},
      {"5\xb0,", "-1"},
      {"5\x8a,", "-1"},
      {"5\xff,", "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(commonValue(c.text), c.result);
  }
}

TEST(ReadCommonIndexValue, ReadsEveryValueAtEveryWidth) {
  // Every number of up to five digits, written with leading zeros at each
  // width that holds it, before each separator, and before each byte that
  // is no digit and no separator.
  for (int value = 0; value <= 99999; ++value) {
    const std::string digits = std::to_string(value);
    for (size_t width = digits.size(); width <= 5; ++width) {
      const std::string text = std::string(width - digits.size(), '0') + digits;
      const bool inRange = value <= 32767;
      const std::string taken = std::to_string(value) + "/";
      if (commonValue(text + ",") != (inRange ? taken + std::to_string(width + 1) : "-1") ||
          commonValue(text + "\r\n9") != (inRange ? taken + std::to_string(width + 2) : "-1") ||
          commonValue(text + ";") != "-1" || commonValue(text + "\r7") != "-1") {
        ADD_FAILURE() << "wrong for " << text;
        return;
      }
    }
  }
}

TEST(ReadIndexValue, ReadsLongIndexesWithOneHeldCursor) {
  // Many pairs across chunk borders, as an index of thousands of pairs is
  // read; values of every width, and now and then a form that goes byte by
  // byte, so that both ways hand the place on to each other.
  std::string text;
  std::string expected;
  for (int i = 0; i < 30000; ++i) {
    const int value = (i * 7919) % 32768;
    const std::string digits = std::to_string(value);
    text += i % 97 == 0 ? " " + digits + " ," : digits + (i % 2 == 0 ? "," : "\r\n");
    expected += (i > 0 ? "|" : "") + digits;
  }
  ASSERT_GT(text.size(), 2 * ChunkReader::kChunkSize);
  for (Reading reading : kReadings) {
    SCOPED_TRACE(nameOf(reading));
    EXPECT_EQ(readValues(text, 30000, reading), expected);
  }
}

TEST(OpenIndexFile, MissingFileIsNotFound) {
  MemoryFileSystem fileSystem;
  fileSystem.addFolder("DATA");
  EXPECT_EQ(endOf([&] { openIndexFile(fileSystem, "MINDEX"); }), "File not found");
  EXPECT_EQ(endOf([&] { openIndexFile(fileSystem, "NONE\\MINDEX"); }), "Path not found");
}

}  // namespace
}  // namespace gedconv
