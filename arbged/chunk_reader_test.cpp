/*
 * Checks which bytes ChunkReader gives and which reads it makes to get them. Most tests put a
 * WatchedFile under the reader, drain it through cursors and compare the bytes, the reads or both;
 * the failing read needs a MemoryFileSystem instead. Sizes sit around kChunk, where the buffer is
 * refilled. A cursor hands its place back only when destroyed, so one cursor's scope closes before
 * the next cursor is made.
 */
#include "arbged/chunk_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/testing/end_of.h"
#include "platform/testing/memory_file_system.h"

namespace gedconv {
namespace {

using test::endOf;

constexpr size_t kChunk = ChunkReader::kChunkSize;

// An input file that tells which reads were made of it and can grow after
// its length was taken.
class WatchedFile : public InputFile {
 public:
  explicit WatchedFile(std::string bytes) : bytes_(std::move(bytes)) {}
  int64_t length() override { return static_cast<int64_t>(bytes_.size()); }
  void readAt(int64_t offset, std::span<uint8_t> out) override {
    reads.push_back({offset, out.size()});
    // Whatever lies past the end comes out as zeros, so a read reaching too far shows in the text.
    std::fill(out.begin(), out.end(), 0);
    const size_t at = static_cast<size_t>(offset);
    // Keeps the subtraction below from wrapping when the offset is past the end.
    if (at < bytes_.size())
      std::memcpy(out.data(), bytes_.data() + at, std::min(out.size(), bytes_.size() - at));
  }
  void append(const std::string& more) { bytes_ += more; }

  struct Read {
    int64_t offset;
    size_t size;
    bool operator==(const Read&) const = default;
  };
  std::vector<Read> reads;

 private:
  std::string bytes_;
};

// Every byte `reader` gives until its end, through one cursor.
std::string readAll(ChunkReader& reader) {
  ChunkReader::Cursor in(reader);
  std::string bytes;
  // A 0xFF byte arrives as 255, not -1, so it does not stop the loop.
  for (int byte = in.next(); byte >= 0; byte = in.next()) bytes += static_cast<char>(byte);
  return bytes;
}

// Bytes of every value 0..255, over and over, so that a byte out of place shows.
std::string patternOf(size_t size) {
  std::string bytes(size, '\0');
  // The i / 251 term keeps chunks from starting alike: byte 0 is 0, but byte 65536 is 261 & 0xFF =
  // 5, so a chunk given twice or left out is noticed.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

TEST(ChunkReader, GivesEveryByteOnceWithOneReadPerChunk) {
  struct Case {
    const char* label;
    size_t size;
    std::vector<WatchedFile::Read> reads;
  };
  const Case cases[] = {
      {"empty file", 0, {}},
      {"one byte", 1, {{0, 1}}},
      {"one byte short of a chunk", kChunk - 1, {{0, kChunk - 1}}},
      {"exactly one chunk", kChunk, {{0, kChunk}}},
      {"one byte past a chunk", kChunk + 1, {{0, kChunk}, {int64_t{kChunk}, 1}}},
      {"two chunks and a piece",
       2 * kChunk + 300,
       {{0, kChunk}, {int64_t{kChunk}, kChunk}, {int64_t{2 * kChunk}, 300}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string bytes = patternOf(c.size);
    WatchedFile file(bytes);
    ChunkReader reader(file);
    EXPECT_EQ(readAll(reader), bytes);
    // Asking again at the end must keep giving -1 and add no read to the list.
    ChunkReader::Cursor after(reader);
    EXPECT_EQ(after.peek(), -1);
    EXPECT_EQ(after.next(), -1);
    EXPECT_EQ(file.reads, c.reads);
  }
}

TEST(ChunkReader, PeekDoesNotConsumeAndSkipDoes) {
  WatchedFile file(std::string(kChunk, 'a') + "bc");
  ChunkReader reader(file);
  ChunkReader::Cursor in(reader);
  // Empties the first chunk, so the next peek has to fetch the second.
  for (size_t i = 0; i < kChunk; ++i) in.next();
  EXPECT_EQ(in.peek(), 'b');
  EXPECT_EQ(in.peek(), 'b');
  in.skip();
  EXPECT_EQ(in.peek(), 'c');
  EXPECT_EQ(in.next(), 'c');
  EXPECT_EQ(in.peek(), -1);
}

TEST(ChunkReader, NextCursorGoesOnWhereTheOneBeforeStopped) {
  // Stops inside the first chunk, at its end and inside the second.
  WatchedFile file(patternOf(kChunk + 10));
  const std::string bytes = patternOf(kChunk + 10);
  ChunkReader reader(file);
  std::string read;
  // Stops are totals, not counts per cursor: the three take 3, kChunk - 3 and 4 bytes, leaving 6
  // for readAll.
  for (size_t stop : {size_t{3}, kChunk, kChunk + 4}) {
    ChunkReader::Cursor in(reader);
    while (read.size() < stop) read += static_cast<char>(in.next());
  }
  read += readAll(reader);
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(file.reads.size(), 2u);
}

TEST(ChunkReader, BytesAddedAfterTheLengthWasTakenAreNotRead) {
  WatchedFile file("12");
  ChunkReader reader(file);
  file.append("34");
  EXPECT_EQ(readAll(reader), "12");
}

// The reader moves its file offset on only after a read returns, so the failed chunk is still the
// next one due.
TEST(ChunkReader, FailingReadEndsTheRunAndServesNoStaleBytes) {
  MemoryFileSystem fileSystem;
  fileSystem.addFile("DATA", std::string(kChunk, 'x') + "yz");
  std::unique_ptr<InputFile> file = fileSystem.openInput("DATA");
  ChunkReader reader(*file);
  // The first chunk reads; the second fails.
  fileSystem.failNext(MemoryFileSystem::Operation::kRead, Failure::kDeviceIoError, 1);
  // Lives outside the lambda so that the bytes given before the failure can be checked.
  std::string bytes;
  EXPECT_EQ(endOf([&] {
              ChunkReader::Cursor in(reader);
              for (int byte = in.next(); byte >= 0; byte = in.next()) {
                bytes += static_cast<char>(byte);
              }
            }),
            "Device I/O error");
  EXPECT_EQ(bytes, std::string(kChunk, 'x'));
  // Read again, the chunk that failed comes in whole.
  EXPECT_EQ(readAll(reader), "yz");
}

}  // namespace
}  // namespace gedconv
