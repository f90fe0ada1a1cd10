// Reads an input file by byte position from a block cache of fixed size, so
// that a pass over a file costs about one read call per few blocks and
// memory stays the same whatever the file's size. Bytes of the block last
// used are served inline; other bytes take the out-of-line path. The file's
// bytes are those of a BoundedReader: 0 outside the file as it was when
// the reader was made.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>

#include "common/bounded_reader.h"
#include "platform/cache_memory.h"
#include "platform/file_system.h"

namespace gedconv {

class ByteReader {
 public:
  // `file` must outlive the reader. Takes the file's length once.
  explicit ByteReader(InputFile& file);

  // The byte at 0-based `offset`; 0 before the start and from the length on.
  uint8_t at(int64_t offset) {
    // Unsigned: offsets before the block wrap around to large values.
    const uint64_t inBlock = static_cast<uint64_t>(offset) - static_cast<uint64_t>(currentStart_);
    if (inBlock < kBlockSize) return current_[inBlock];
    return atOtherBlock(offset);
  }
  // The bytes from 0-based `offset` on into `out`, as at() gives them.
  void copy(int64_t offset, std::span<uint8_t> out);
  // The bytes copy(offset, spare) would give, where they lie: in place in
  // the cache when they lie in one block of the file, else copied into
  // `spare`. Bytes in place stay valid until the reader is next used.
  std::span<const uint8_t> look(int64_t offset, std::span<uint8_t> spare) {
    if (const uint8_t* bytes = inCurrentBlock(offset, spare.size())) return {bytes, spare.size()};
    return lookInOtherBlocks(offset, spare);
  }
  // Where the `size` bytes from 0-based `offset` lie in the block last used,
  // else nullptr: the path of at() and look() that takes no call.
  const uint8_t* inCurrentBlock(int64_t offset, size_t size) const {
    const uint64_t inBlock = static_cast<uint64_t>(offset) - static_cast<uint64_t>(currentStart_);
    if (inBlock < kBlockSize && size <= kBlockSize - inBlock) return current_ + inBlock;
    return nullptr;
  }
  // Length of the file in bytes, as taken at construction.
  int64_t length() const { return file_.length(); }
  // Gives the memory of the cache's last way, kSets blocks in one run of
  // kWayBytes bytes, to the caller for good, its blocks dropped; the cache
  // goes on with one way fewer. Takes nothing and returns an empty span
  // while `leastWays` ways or fewer are left.
  std::span<uint8_t> giveUpWay(int64_t leastWays);

  // The cache: kSets sets of kWays blocks of kBlockSize bytes (8 MiB at most). A block's
  // number picks its set; a free slot of the set takes it, so a file that
  // fits the cache is read once, however many passes go through it. In a
  // full set the block used longest ago makes room, and a block read right
  // after the one before it, as a pass through the file reads them, makes
  // room first. Parents' cards and continuation chains far from the card
  // being read thus stay cached beside it.
  static constexpr int64_t kBlockSize = 16 * 1024;
  static constexpr int kWays = 16;
  static constexpr int kSets = 32;
  static constexpr int64_t kWayBytes = kSets * kBlockSize;
  static constexpr int64_t kCacheBytes = kWays * kWayBytes;
  // A pass through the file reads this many blocks at a time where it can.
  static constexpr int kPassBlocksPerRead = 16;

 private:
  struct Slot {
    int64_t start = -1;  // -1: holds no block
    uint64_t lastUse = 0;
  };

  uint8_t atOtherBlock(int64_t offset);
  std::span<const uint8_t> lookInOtherBlocks(int64_t offset, std::span<uint8_t> spare);
  // Makes the block that holds `offset` the current one: for a block that
  // lies wholly outside the file, a block of zeros that takes no read.
  void useBlockOf(int64_t offset);
  // The slot that holds block `number`, else the slot of its set that
  // makes room for it.
  Slot* slotFor(int64_t number);

  // The bytes of way `way` of set `set`.
  uint8_t* blockBytes(int64_t set, int64_t way) const {
    return memory_.data() + (way * kSets + set) * kBlockSize;
  }

  BoundedReader file_;
  // The ways a set of this file can use: a set never holds more blocks
  // than the file has of its own, so a small file costs only the memory of
  // its blocks.
  int64_t ways_;
  Slot slots_[kSets * kWays];
  // Way after way: the ways filled first lie together, and a pass through
  // the file, which takes the first way of each set, reads into one run of
  // memory.
  CacheMemory memory_;
  uint64_t uses_ = 0;
  // The blocks read by the last call: firstRead_ .. lastRead_.
  int64_t firstRead_ = -2;
  int64_t lastRead_ = -2;
  // The block last used: [currentStart_, currentStart_ + kBlockSize).
  // Before the first read it is the block of zeros just before the file.
  const uint8_t* current_;
  int64_t currentStart_ = -kBlockSize;
};

}  // namespace gedconv
