#include "cardconv/byte_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "platform/testing/end_of.h"
#include "platform/testing/scratch_folder.h"

namespace gedconv {
namespace {

using test::endOf;

constexpr int64_t kBlock = ByteReader::kBlockSize;
constexpr int64_t kSets = ByteReader::kSets;
constexpr int64_t kWays = ByteReader::kWays;

// An input file over bytes in memory that counts the calls made to it, and
// whose next read can be made to fail.
class CountingFile : public InputFile {
 public:
  explicit CountingFile(std::string bytes) : bytes_(std::move(bytes)) {}

  int64_t length() override {
    ++lengthCalls;
    return static_cast<int64_t>(bytes_.size());
  }
  void readAt(int64_t offset, std::span<uint8_t> out) override {
    ++reads;
    bytesRead += static_cast<int64_t>(out.size());
    blocksRead +=
        (static_cast<int64_t>(out.size()) + ByteReader::kBlockSize - 1) / ByteReader::kBlockSize;
    if (failNextRead) {
      // A read that fails half-way has already overwritten part of `out`.
      failNextRead = false;
      std::fill(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(out.size() / 2),
                uint8_t{0xEE});
      fail(Failure::kDeviceIoError);
    }
    for (size_t i = 0; i < out.size(); ++i) {
      int64_t at = offset + static_cast<int64_t>(i);
      out[i] = at >= 0 && at < static_cast<int64_t>(bytes_.size())
                   ? static_cast<uint8_t>(bytes_[static_cast<size_t>(at)])
                   : uint8_t{0};
    }
  }

  int reads = 0;
  int64_t bytesRead = 0;
  // The blocks a read asks for, the last block of the file counted whole:
  // a reader asks for whole blocks but the file's bytes past its end.
  int64_t blocksRead = 0;
  int lengthCalls = 0;
  bool failNextRead = false;

 private:
  std::string bytes_;
};

// A file that has grown since its length was taken: it says `length` but
// holds more bytes.
class GrownFile : public CountingFile {
 public:
  GrownFile(std::string bytes, int64_t length) : CountingFile(std::move(bytes)), length_(length) {}
  int64_t length() override { return length_; }

 private:
  int64_t length_;
};

// Bytes whose value tells their position, never 0 inside the file, so that
// a 0 read back can only come from outside it.
std::string patterned(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(1 + (i * 7 + i / 251) % 255);
  return bytes;
}

uint8_t expectedAt(const std::string& bytes, int64_t offset) {
  return static_cast<uint8_t>(bytes[static_cast<size_t>(offset)]);
}

TEST(ByteReader, WholePassCostsOneReadPerBlock) {
  const int64_t size = 2 * kBlock + kBlock / 2;  // two full blocks and a part
  const std::string bytes = patterned(static_cast<size_t>(size));
  CountingFile file(bytes);
  ByteReader reader(file);
  EXPECT_EQ(reader.length(), size);
  for (int64_t offset = 0; offset < size; ++offset) {
    ASSERT_EQ(reader.at(offset), expectedAt(bytes, offset)) << "offset " << offset;
  }
  // Block 0 on its own; the pass then reads on to the end in one call.
  EXPECT_EQ(file.blocksRead, 3);
  EXPECT_EQ(file.bytesRead, size);
  EXPECT_EQ(file.reads, 2);
  EXPECT_EQ(file.lengthCalls, 1);
}

TEST(ByteReader, APassReadsSeveralBlocksPerCallWithinTheWaysOfOneRunOfSets) {
  // Two blocks of every set: the first way of sets 0..kSets-1 lies together
  // in memory, the second way after it; no call spans two ways.
  const int64_t blocks = 2 * kSets;
  const std::string bytes = patterned(static_cast<size_t>(blocks * kBlock));
  CountingFile file(bytes);
  ByteReader reader(file);
  for (int64_t offset = 0; offset < blocks * kBlock; offset += 97) {
    ASSERT_EQ(reader.at(offset), expectedAt(bytes, offset)) << "offset " << offset;
  }
  EXPECT_EQ(file.blocksRead, blocks);
  // Block 0 alone, then blocks 1..kSets-1 in the first ways, in runs of
  // kPassBlocksPerRead, the last cut at the last set. The second round of
  // blocks takes the second ways, which are empty, from set 0 on, in runs
  // that begin at set 0.
  const int64_t run = ByteReader::kPassBlocksPerRead;
  const int64_t runsAfterTheFirstSet = (kSets - 1 + run - 1) / run;
  EXPECT_EQ(file.reads, 1 + runsAfterTheFirstSet + kSets / run);
}

TEST(ByteReader, AFileThatFitsTheCacheIsReadOnceWhateverThePasses) {
  struct Case {
    const char* label;
    int64_t size;
  };
  const Case cases[] = {
      {"part of a block", kBlock / 3},
      {"a few blocks more than one round of sets", (kSets + 3) * kBlock + 11},
      {"as much as the cache holds", kSets * kWays * kBlock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string bytes = patterned(static_cast<size_t>(c.size));
    CountingFile file(bytes);
    ByteReader reader(file);
    // Three passes, each going back to the start now and then as a pass
    // goes to a parent's card.
    for (int pass = 0; pass < 3; ++pass) {
      for (int64_t offset = pass; offset < c.size; offset += 1009) {
        ASSERT_EQ(reader.at(offset), expectedAt(bytes, offset)) << offset;
        if (offset % 7 == 0) {
          ASSERT_EQ(reader.at(pass), expectedAt(bytes, pass));
        }
      }
    }
    EXPECT_EQ(file.bytesRead, c.size);
  }
}

TEST(ByteReader, AFailedReadOfSeveralBlocksLeavesNoneOfThem) {
  // A pass through the blocks fills every slot and then reads on several
  // blocks at a time into the slots of the blocks read first; the first of
  // those reads that begins after the cache is full fails half-way.
  const int64_t run = ByteReader::kPassBlocksPerRead;
  const int64_t blocks = kSets * kWays + 2 * kSets;
  const std::string bytes = patterned(static_cast<size_t>(blocks * kBlock));
  CountingFile file(bytes);
  ByteReader reader(file);
  int64_t failing = 0;
  for (int64_t block = 0; block < blocks; ++block) {
    if (block > kSets * kWays && file.bytesRead == block * kBlock) {
      failing = block;
      break;
    }
    ASSERT_EQ(reader.at(block * kBlock + 5), expectedAt(bytes, block * kBlock + 5));
  }
  ASSERT_GT(failing, 0);
  const int64_t before = file.bytesRead;
  file.failNextRead = true;
  EXPECT_EQ(endOf([&] { reader.at(failing * kBlock + 5); }), "Device I/O error");
  EXPECT_EQ(file.bytesRead - before, run * kBlock);
  // Neither the blocks those slots held nor the blocks of the failed read
  // come from the half-written slots: every block reads as it is.
  for (int64_t block = 0; block < failing + run; ++block) {
    const int64_t at = block * kBlock + 7;
    ASSERT_EQ(reader.at(at), expectedAt(bytes, at)) << block;
  }
}

TEST(ByteReader, OutsideTheFileIsZeroWithoutReading) {
  const std::string bytes = patterned(5000);  // less than one block
  CountingFile file(bytes);
  ByteReader reader(file);
  struct Case {
    const char* label;
    int64_t offset;
  };
  const Case cases[] = {
      {"one before the start", -1},
      {"a block before the start", -kBlock},
      {"far before the start", std::numeric_limits<int64_t>::min()},
      {"the first block past the end", kBlock},
      {"far beyond the end", std::numeric_limits<int64_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(reader.at(c.offset), 0);
  }
  EXPECT_EQ(file.reads, 0);
  // The bytes of the file's last block from its length on are 0, read
  // with the file's bytes in one call.
  EXPECT_EQ(reader.at(5000), 0);
  EXPECT_EQ(reader.at(kBlock - 1), 0);
  EXPECT_EQ(reader.at(4999), expectedAt(bytes, 4999));
  EXPECT_EQ(reader.at(0), expectedAt(bytes, 0));
  EXPECT_EQ(file.reads, 1);
  EXPECT_EQ(file.bytesRead, 5000);
}

TEST(ByteReader, CardAndParentCardsStayCachedTogether) {
  // A pass that reads a card, then the cards of its parents far away, and
  // comes back: four blocks in four slots, each read once.
  const std::string bytes = patterned(4 * kBlock);
  CountingFile file(bytes);
  ByteReader reader(file);
  const int64_t visits[] = {10, kBlock + 20, 2 * kBlock + 30, 3 * kBlock + 40, 11, kBlock + 21, 12};
  for (int round = 0; round < 3; ++round) {
    for (int64_t offset : visits) ASSERT_EQ(reader.at(offset), expectedAt(bytes, offset));
  }
  EXPECT_EQ(file.blocksRead, 4);
}

// The first byte of the i-th block that falls into set 0.
int64_t inSetZero(int64_t i) { return i * kSets * kBlock; }

TEST(ByteReader, BlocksOfOneSetStayCachedUpToItsWays) {
  const std::string bytes = patterned(static_cast<size_t>(inSetZero(kWays)));
  CountingFile file(bytes);
  ByteReader reader(file);
  for (int round = 0; round < 3; ++round) {
    for (int64_t i = 0; i < kWays; ++i) {
      ASSERT_EQ(reader.at(inSetZero(i) + round), expectedAt(bytes, inSetZero(i) + round));
    }
  }
  EXPECT_EQ(file.reads, kWays);
}

TEST(ByteReader, ASetHoldsAsManyBlocksAsTheFileHasInIt) {
  // Blocks 0, kSets, 2 * kSets, ... fall into set 0; a file with k of them,
  // the last one perhaps of a single byte, keeps all k cached together.
  struct Case {
    const char* label;
    int64_t size;
    int64_t blocksInSetZero;
  };
  const Case cases[] = {
      {"one block of set 0", inSetZero(1), 1},
      {"a byte into the second", inSetZero(1) + 1, 2},
      {"three blocks, the last a byte", inSetZero(2) + 1, 3},
      {"every way", inSetZero(kWays), kWays},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string bytes = patterned(static_cast<size_t>(c.size));
    CountingFile file(bytes);
    ByteReader reader(file);
    for (int round = 0; round < 3; ++round) {
      for (int64_t i = 0; i < c.blocksInSetZero; ++i) {
        ASSERT_EQ(reader.at(inSetZero(i)), expectedAt(bytes, inSetZero(i)));
      }
    }
    EXPECT_EQ(file.reads, c.blocksInSetZero);
  }
}

TEST(ByteReader, BlockUsedLongestAgoMakesRoom) {
  const std::string bytes = patterned(static_cast<size_t>(inSetZero(kWays) + kBlock));
  CountingFile file(bytes);
  ByteReader reader(file);
  for (int64_t i = 0; i < kWays; ++i)
    ASSERT_EQ(reader.at(inSetZero(i)), expectedAt(bytes, inSetZero(i)));
  // Block 0 is used again, so block 1 of the set is now the oldest and gives
  // its slot to the next block of the set.
  EXPECT_EQ(reader.at(7), expectedAt(bytes, 7));
  EXPECT_EQ(reader.at(inSetZero(kWays) + 5), expectedAt(bytes, inSetZero(kWays) + 5));
  EXPECT_EQ(file.reads, kWays + 1);
  EXPECT_EQ(reader.at(8), expectedAt(bytes, 8));
  EXPECT_EQ(file.reads, kWays + 1);
  EXPECT_EQ(reader.at(inSetZero(1) + 9), expectedAt(bytes, inSetZero(1) + 9));
  EXPECT_EQ(file.reads, kWays + 2);
}

TEST(ByteReader, APassThroughTheFileKeepsTheBlocksUsedOutsideIt) {
  // Block 0 is read on its own, then a pass reads three times as many
  // blocks as the cache holds, one after the other, and the pass itself
  // comes back to the block it is on.
  const int64_t passBlocks = 3 * kSets * kWays;
  const std::string bytes = patterned(static_cast<size_t>((passBlocks + 2) * kBlock));
  CountingFile file(bytes);
  ByteReader reader(file);
  EXPECT_EQ(reader.at(17), expectedAt(bytes, 17));
  for (int64_t block = 2; block < passBlocks + 2; ++block) {
    const int64_t at = block * kBlock + block % 100;
    ASSERT_EQ(reader.at(at), expectedAt(bytes, at));
    ASSERT_EQ(reader.at(kBlock * kSets + 3), expectedAt(bytes, kBlock * kSets + 3)) << block;
    ASSERT_EQ(reader.at(at + 1), expectedAt(bytes, at + 1));
  }
  const int reads = file.reads;
  EXPECT_EQ(reader.at(18), expectedAt(bytes, 18));
  EXPECT_EQ(file.reads, reads);
  // The pass read each block once.
  EXPECT_EQ(file.blocksRead, 1 + passBlocks);
}

TEST(ByteReader, AWayGivenUpIsTheCallersAndTheCacheGoesOnWithoutIt) {
  // A file as large as the cache, read whole: a pass fills the ways in
  // order, so the block read last, the current one, lies in the last way.
  const int64_t size = kSets * kWays * kBlock;
  const std::string bytes = patterned(static_cast<size_t>(size));
  CountingFile file(bytes);
  ByteReader reader(file);
  for (int64_t offset = 0; offset < size; offset += 1000)
    ASSERT_EQ(reader.at(offset), expectedAt(bytes, offset));
  const int64_t last = size - 1;
  ASSERT_EQ(reader.at(last), expectedAt(bytes, last));
  const int readsBefore = file.reads;

  // Ways are given up down to the fourth, each a distinct run of memory.
  std::vector<std::span<uint8_t>> given;
  for (int64_t left = kWays; left > 4; --left) {
    const std::span<uint8_t> way = reader.giveUpWay(4);
    ASSERT_EQ(way.size(), static_cast<size_t>(ByteReader::kWayBytes)) << left;
    for (const std::span<uint8_t>& before : given) {
      EXPECT_TRUE(way.data() + way.size() <= before.data() ||
                  before.data() + before.size() <= way.data());
    }
    std::fill(way.begin(), way.end(), uint8_t{0xAA});
    given.push_back(way);
  }
  EXPECT_TRUE(reader.giveUpWay(4).empty());
  EXPECT_FALSE(reader.giveUpWay(3).empty());

  // The current block went with the first way: its bytes are read again, not
  // taken from the memory given up, and nothing read lands in that memory.
  EXPECT_EQ(reader.at(last), expectedAt(bytes, last));
  EXPECT_GT(file.reads, readsBefore);
  for (int round = 0; round < 2; ++round) {
    for (int64_t offset = 0; offset < size; offset += 777) {
      ASSERT_EQ(reader.at(offset), expectedAt(bytes, offset)) << "offset " << offset;
    }
  }
  std::vector<uint8_t> copied(3 * kBlock);
  reader.copy(kBlock / 2, copied);
  EXPECT_TRUE(std::equal(copied.begin(), copied.end(), bytes.begin() + kBlock / 2,
                         [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }));
  for (const std::span<uint8_t>& way : given) {
    EXPECT_TRUE(std::all_of(way.begin(), way.end(), [](uint8_t b) { return b == 0xAA; }));
  }
}

TEST(ByteReader, FailedReadLeavesNoStaleBlock) {
  const std::string bytes = patterned(static_cast<size_t>(inSetZero(kWays) + kBlock));
  CountingFile file(bytes);
  ByteReader reader(file);
  for (int64_t i = 0; i < kWays; ++i)
    ASSERT_EQ(reader.at(inSetZero(i) + 100), expectedAt(bytes, inSetZero(i) + 100));
  // The next block of the set goes into the slot of block 0, the oldest, and
  // its read fails half-way.
  file.failNextRead = true;
  EXPECT_EQ(endOf([&] { reader.at(inSetZero(kWays) + 100); }), "Device I/O error");
  // The slot must serve neither the half-overwritten block 0 nor a block
  // that was never read: both are read again and give the right bytes.
  EXPECT_EQ(reader.at(100), expectedAt(bytes, 100));
  EXPECT_EQ(reader.at(inSetZero(kWays) + 100), expectedAt(bytes, inSetZero(kWays) + 100));
  EXPECT_EQ(file.reads, kWays + 3);
}

TEST(ByteReader, BytesFromTheLengthOnStayZeroWhenTheFileHasGrown) {
  const std::string bytes = patterned(static_cast<size_t>(kBlock));
  GrownFile file(bytes, 5000);
  ByteReader reader(file);
  EXPECT_EQ(reader.at(4999), expectedAt(bytes, 4999));
  EXPECT_EQ(reader.at(5000), 0);
  EXPECT_EQ(reader.at(kBlock - 1), 0);
  std::vector<uint8_t> out(10, 0xEE);
  reader.copy(4995, out);
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i], i < 5 ? expectedAt(bytes, 4995 + static_cast<int64_t>(i)) : 0) << i;
  }
}

TEST(ByteReader, CopyGivesWhatAtGives) {
  const int64_t size = 3 * kBlock + 123;
  const std::string bytes = patterned(static_cast<size_t>(size));
  struct Case {
    const char* label;
    int64_t offset;
    size_t count;
    bool afterABlockOfTheFile = false;  // a block of the file is the one used last
  };
  const Case cases[] = {
      {"inside one block", 10, 100},
      {"across a block boundary", kBlock - 50, 100},
      {"across several blocks", 5, static_cast<size_t>(2 * kBlock + 10)},
      {"the whole file and beyond", 0, static_cast<size_t>(size + 40)},
      {"from before the start", -30, 100},
      {"wholly before the start", -500, 100},
      {"far before the start", std::numeric_limits<int64_t>::min(), 64},
      {"far before the start, after a block of the file", std::numeric_limits<int64_t>::min(), 64,
       true},
      {"over the end", size - 20, 100},
      {"wholly beyond the end", size + 7, 50},
      {"nothing", 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CountingFile file(bytes);
    ByteReader reader(file);
    if (c.afterABlockOfTheFile) reader.at(2 * kBlock);
    std::vector<uint8_t> out(c.count, 0xEE);
    reader.copy(c.offset, out);
    for (size_t i = 0; i < out.size(); ++i) {
      const int64_t at = c.offset + static_cast<int64_t>(i);
      ASSERT_EQ(out[i], at >= 0 && at < size ? expectedAt(bytes, at) : 0) << "byte " << i;
    }
  }
}

// The block a reader used last decides whether look() serves the bytes
// inline or goes out of line; either way it and copy() give what at() gives,
// reading exactly the blocks that at() would read for the same bytes in
// order. look() gives bytes of one block of the file in place, and bytes
// of two blocks in the spare room.
TEST(ByteReader, CopyAndLookGiveWhatAtGivesWhicheverBlockWasUsedLast) {
  const int64_t size = 3 * kBlock + 123;
  const std::string bytes = patterned(static_cast<size_t>(size));
  struct Range {
    const char* label;
    int64_t offset;
    size_t count;
  };
  const Range ranges[] = {
      {"inside block 0", 10, 100},
      {"the last bytes of block 0", kBlock - 29, 29},
      {"the first bytes of block 1", kBlock, 29},
      {"across a block boundary", kBlock - 14, 29},
      {"across several blocks", 5, static_cast<size_t>(2 * kBlock + 10)},
      {"the last block up to the length", 3 * kBlock, 123},
      {"the last block beyond the length", 3 * kBlock + 100, 100},
      {"from before the start", -30, 100},
      {"just before the start", -29, 29},
      {"wholly beyond the end", size + 7, 50},
      {"nothing", 100, 0},
  };
  // The byte read before the range, if any: -1 for none.
  const int64_t lastUsed[] = {-1, 3, kBlock + 3, 3 * kBlock + 3};
  for (const Range& r : ranges) {
    for (int64_t before : lastUsed) {
      for (bool looking : {false, true}) {
        SCOPED_TRACE(::testing::Message() << r.label << ", byte " << before << " read before, "
                                          << (looking ? "look" : "copy"));
        CountingFile expectedFile(bytes);
        ByteReader expected(expectedFile);
        CountingFile file(bytes);
        ByteReader reader(file);
        if (before >= 0) {
          expected.at(before);
          reader.at(before);
        }
        std::vector<uint8_t> spare(r.count, 0xEE);
        std::span<const uint8_t> got = spare;
        if (looking) {
          got = reader.look(r.offset, spare);
        } else {
          reader.copy(r.offset, spare);
        }
        ASSERT_EQ(got.size(), r.count);
        for (size_t i = 0; i < r.count; ++i) {
          ASSERT_EQ(got[i], expected.at(r.offset + static_cast<int64_t>(i))) << "byte " << i;
        }
        EXPECT_EQ(file.reads, expectedFile.reads);
        EXPECT_EQ(file.bytesRead, expectedFile.bytesRead);
        const int64_t inBlock = r.offset - r.offset / kBlock * kBlock;
        const bool oneBlockOfTheFile = r.offset >= 0 && r.offset < size && r.count > 0 &&
                                       inBlock + static_cast<int64_t>(r.count) <= kBlock;
        const bool crossesBlocks =
            r.offset >= 0 && r.offset < size && inBlock + static_cast<int64_t>(r.count) > kBlock;
        if (looking && oneBlockOfTheFile) {
          EXPECT_NE(got.data(), spare.data());
        }
        if (looking && crossesBlocks) {
          EXPECT_EQ(got.data(), spare.data());
        }
      }
    }
  }
}

// look() takes blocks into the cache as at() does: one more block of a set
// than the set holds, each read once and looked at in place, the last in
// the slot of the first.
TEST(ByteReader, LookTakesTheBlocksOfASetAsAtDoes) {
  const std::string bytes = patterned(static_cast<size_t>(inSetZero(kWays) + kBlock));
  CountingFile file(bytes);
  ByteReader reader(file);
  std::vector<uint8_t> spare(40, 0xEE);
  for (int64_t i = 0; i <= kWays; ++i) {
    SCOPED_TRACE(i);
    const int64_t at = inSetZero(i) + 1000;
    const std::span<const uint8_t> got = reader.look(at, spare);
    ASSERT_NE(got.data(), spare.data());
    for (size_t k = 0; k < spare.size(); ++k) {
      ASSERT_EQ(got[k], expectedAt(bytes, at + static_cast<int64_t>(k))) << k;
    }
  }
  EXPECT_EQ(file.reads, kWays + 1);
}

}  // namespace
}  // namespace gedconv
