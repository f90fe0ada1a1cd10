/*
 * Tests how InputLines splits bytes into lines, with a file held in memory. readAll() first takes
 * the DOS end-of-file bytes off the length, as a caller of InputLines must do itself, then
 * collects the lines and their tooLong marks for comparison.
 */
#include "gedmodern/input_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gedconv {
namespace {

class StringFile final : public InputFile {
 public:
  explicit StringFile(std::string bytes) : bytes_(std::move(bytes)) {}
  int64_t length() override { return static_cast<int64_t>(bytes_.size()); }
  // Bytes past the end read as 0, so a read too far would put zero bytes into the lines rather
  // than fail.
  void readAt(int64_t offset, std::span<uint8_t> out) override {
    ++reads;
    for (size_t i = 0; i < out.size(); ++i) {
      size_t at = static_cast<size_t>(offset) + i;
      out[i] = at < bytes_.size() ? static_cast<uint8_t>(bytes_[at]) : 0;
    }
  }
  int reads = 0;

 private:
  std::string bytes_;
};

struct Read {
  std::vector<std::string> lines;
  std::vector<bool> tooLong;
};

Read readAll(const std::string& bytes) {
  StringFile file(bytes);
  InputLines lines(file, lengthWithoutDosEndOfFile(file));
  InputLines::Line line;
  Read read;
  int number = 0;
  while (lines.next(line)) {
    EXPECT_EQ(line.number, ++number);
    // The text is copied because the next call of next() may overwrite it.
    read.lines.emplace_back(line.text);
    read.tooLong.push_back(line.tooLong);
  }
  return read;
}

// The 5000 end-of-file bytes are more than one 4096-byte block of the backward search, so that
// search has to go round twice.
TEST(InputLinesTest, LinesEndAtLineFeedsWithOrWithoutCarriageReturns) {
  struct Case {
    const char* label;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"empty", "", {}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"LF alone", "a\nb\n", {"a", "b"}},
      {"no line end at the end", "a\r\nb", {"a", "b"}},
      {"a CR inside stays", "a\rb\r\n", {"a\rb"}},
      {"empty lines", "\r\n\n", {"", ""}},
      {"DOS end-of-file bytes at the end", "a\r\n\x1A\x1A", {"a"}},
      {"an end-of-file byte inside stays", "\x1A\r\na\r\n", {"\x1A", "a"}},
      {"nothing but end-of-file bytes", std::string(5000, '\x1A'), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(readAll(c.bytes).lines, c.lines);
  }
}

TEST(InputLinesTest, LinesAcrossReadsAndUpToTheLongestComeWhole) {
  // Lines of every length around the reads' size, and one of the longest.
  std::string bytes;
  std::vector<std::string> want;
  for (size_t length :
       {size_t{1}, size_t{255}, size_t{256 * 1024 - 1}, size_t{256 * 1024}, size_t{256 * 1024 + 1},
        size_t{700 * 1024}, kMaxInputLineBytes, size_t{3}}) {
    // Each line repeats a letter of its own, 'a' to 'h', so bytes taken from a neighbouring line
    // show in the comparison.
    std::string line(length, static_cast<char>('a' + want.size()));
    bytes += line + "\r\n";
    want.push_back(line);
  }
  Read read = readAll(bytes);
  EXPECT_EQ(read.lines, want);
  EXPECT_EQ(std::count(read.tooLong.begin(), read.tooLong.end(), true), 0);
}

// The two long lines take different paths. The first is 17 bytes over the limit, so its line feed
// still fits in the buffer and the line is cut afterwards. The second is three times the limit and
// has no line end: its rest is passed over until the file ends, and it still counts as a line.
TEST(InputLinesTest, ALineTooLongIsToldAndPassedOver) {
  std::string bytes = "before\r\n1 OCCU " + std::string(kMaxInputLineBytes + 10, 'x') +
                      "\r\nafter\r\n" + "0 @I1@ INDI " + std::string(3 * kMaxInputLineBytes, 'y');
  Read read = readAll(bytes);
  ASSERT_EQ(read.lines.size(), 4u);
  EXPECT_EQ(read.lines[0], "before");
  EXPECT_TRUE(read.lines[1].starts_with("1 OCCU xxx"));
  EXPECT_LT(read.lines[1].size(), 1000u);
  EXPECT_EQ(read.lines[2], "after");
  EXPECT_TRUE(read.lines[3].starts_with("0 @I1@ INDI yyy"));
  EXPECT_EQ(read.tooLong, (std::vector<bool>{false, true, false, true}));
}

}  // namespace
}  // namespace gedconv
