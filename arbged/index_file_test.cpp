#include "arbged/index_file.h"

#include <gtest/gtest.h>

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

// The values read one after the other from an index file holding `text`,
// joined by "|", until `count` are read or the run ends; then the failure.
std::string readValues(const std::string& text, int count) {
  MemoryFileSystem fileSystem;
  fileSystem.addFile("INDEX", text);
  std::unique_ptr<IndexFile> file = openIndexFile(fileSystem, "INDEX");
  std::string result;
  std::string end = endOf([&] {
    for (int i = 0; i < count; ++i) {
      if (i > 0) result += '|';
      result += std::to_string(readIndexValue(*file));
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
      SCOPED_TRACE(std::string(c.label) + (tail.empty() ? "" : ", more bytes after"));
      EXPECT_EQ(readValues(c.text + tail, c.count), c.values);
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
      SCOPED_TRACE(std::string(c.label) + (tail.empty() ? "" : ", more bytes after"));
      EXPECT_EQ(readValues(c.text + tail, c.count), c.values);
    }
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
