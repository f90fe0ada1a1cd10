/*
 * Checks that reads by position stay within the length taken when the reader was made, give zeros
 * outside it and reach the file as at most one request. A fake file logs each request and can
 * state a length shorter than its contents, so reading too far shows in the bytes, in the log or
 * in both.
 */
#include "common/bounded_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/run_end.h"
#include "platform/testing/end_of.h"

namespace gedconv {
namespace {

// An input file over bytes in memory that records what it is asked for,
// and whose length can say less than it holds (a file grown since).
class AskedFile : public InputFile {
 public:
  AskedFile(std::string bytes, int64_t length) : bytes_(std::move(bytes)), length_(length) {}

  int64_t length() override { return length_; }
  void readAt(int64_t offset, std::span<uint8_t> out) override {
    // Logged before the failure below, so a failing request is recorded too.
    asked.emplace_back(offset, static_cast<int64_t>(out.size()));
    if (failNextRead) {
      // Cleared before fail() so that just one read fails and the next one goes through.
      failNextRead = false;
      fail(Failure::kDeviceIoError);
    }
    for (size_t i = 0; i < out.size(); ++i) {
      const int64_t at = offset + static_cast<int64_t>(i);
      // The fake gives zeros outside its bytes too, so there only the log can show that the reader
      // asked for too much.
      out[i] = at >= 0 && at < static_cast<int64_t>(bytes_.size())
                   ? static_cast<uint8_t>(bytes_[static_cast<size_t>(at)])
                   : uint8_t{0};
    }
  }

  std::vector<std::pair<int64_t, int64_t>> asked;  // offset and size of each read
  bool failNextRead = false;

 private:
  std::string bytes_;
  int64_t length_;
};

// Four bytes from offset -2, for example, cover two bytes before the file and two inside it: the
// result is two zeros and "ab", with the single request (0, 2). The extreme offsets guard the
// arithmetic, as INT64_MAX - 1 plus a size of 3 would overflow a plain sum.
TEST(BoundedReader, GivesTheFileInsideItsLengthAndZerosOutsideAskingOnlyForTheInside) {
  struct Case {
    const char* label;
    int64_t offset;
    size_t size;
    std::string bytes;  // what read() gives
    std::vector<std::pair<int64_t, int64_t>> asked;
  };
  // Built by count, because a string made from the literal "\0" would end at the zero byte and be
  // empty.
  const std::string z1(1, '\0');
  const std::string z2(2, '\0');
  const std::string z3(3, '\0');
  // "abcdefgh" with a length of 6: "gh" came after the reader was made.
  const Case cases[] = {
      {"inside", 1, 3, "bcd", {{1, 3}}},
      {"the whole file", 0, 6, "abcdef", {{0, 6}}},
      {"across the start", -2, 4, z2 + "ab", {{0, 2}}},
      {"across the end", 4, 4, "ef" + z2, {{4, 2}}},
      {"around the whole file", -1, 8, z1 + "abcdef" + z1, {{0, 6}}},
      {"before the start", -3, 3, z3, {}},
      {"from the length on, though the file holds more", 6, 2, z2, {}},
      {"far beyond the end", int64_t{1} << 40, 3, z3, {}},
      {"at the lowest offset", INT64_MIN, 3, z3, {}},
      {"at the highest offset", INT64_MAX - 1, 3, z3, {}},
      {"nothing", 2, 0, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AskedFile file("abcdefgh", 6);
    const BoundedReader reader(file);
    // Filled with 0xEE beforehand so that a byte the reader fails to set cannot pass for a zero.
    std::vector<uint8_t> out(c.size, 0xEE);
    reader.read(c.offset, out);
    EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes);
    // For a read of no bytes, or one wholly outside the length, the log must stay empty.
    EXPECT_EQ(file.asked, c.asked);
  }
}

TEST(BoundedReader, KeepsTheLengthTakenWhenMade) {
  AskedFile file("abcdefgh", 6);
  const BoundedReader reader(file);
  EXPECT_EQ(reader.length(), 6);
  EXPECT_FALSE(reader.holds(-1));
  EXPECT_TRUE(reader.holds(0));
  // With a length of 6, offset 5 is the last one inside, although the fake holds eight bytes.
  EXPECT_TRUE(reader.holds(5));
  EXPECT_FALSE(reader.holds(6));
}

TEST(BoundedReader, AFailingReadEndsTheRunWithItsReport) {
  AskedFile file("abcdef", 6);
  file.failNextRead = true;
  const BoundedReader reader(file);
  std::vector<uint8_t> out(3);
  EXPECT_EQ(test::endOf([&] { reader.read(0, out); }), failureText(Failure::kDeviceIoError));
  // The same reader works again after the failure, as it keeps no state from a read.
  reader.read(0, out);
  EXPECT_EQ(std::string(out.begin(), out.end()), "abc");
}

}  // namespace
}  // namespace gedconv
