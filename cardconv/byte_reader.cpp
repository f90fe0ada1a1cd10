#include "cardconv/byte_reader.h"

#include <algorithm>

namespace gedconv {

namespace {

// The bytes of every block that lies wholly outside the file, all 0: such
// a block is never read or cached.
const uint8_t kZeroBlock[ByteReader::kBlockSize] = {};

// a / b rounded down, b > 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); }

// The ways a set needs for a file of `length` bytes, at least 1.
int64_t waysFor(int64_t length) {
  const int64_t blocks =
      (std::max<int64_t>(length, 0) + ByteReader::kBlockSize - 1) / ByteReader::kBlockSize;
  return std::clamp<int64_t>((blocks + ByteReader::kSets - 1) / ByteReader::kSets, 1,
                             ByteReader::kWays);
}

}  // namespace

ByteReader::ByteReader(InputFile& file)
    : file_(file),
      ways_(waysFor(file_.length())),
      memory_(static_cast<size_t>(ways_ * kWayBytes)),
      current_(kZeroBlock) {}

uint8_t ByteReader::atOtherBlock(int64_t offset) {
  useBlockOf(offset);
  return current_[offset - currentStart_];
}

ByteReader::Slot* ByteReader::slotFor(int64_t number) {
  const int64_t start = number * kBlockSize;
  Slot* set = &slots_[(number % kSets) * kWays];
  Slot* slot = set;
  Slot* unused = nullptr;
  for (Slot* way = set; way < set + ways_; ++way) {
    if (way->start == start) return way;
    if (way->start < 0 && unused == nullptr) unused = way;
    if (way->lastUse < slot->lastUse) slot = way;
  }
  return unused != nullptr ? unused : slot;
}

void ByteReader::useBlockOf(int64_t offset) {
  const int64_t number = floorDiv(offset, kBlockSize);
  const int64_t start = number * kBlockSize;
  if (start < 0 || start >= file_.length()) {
    current_ = kZeroBlock;
    currentStart_ = start;
    return;
  }
  const int64_t setNumber = number % kSets;
  Slot* slot = slotFor(number);
  const int64_t way = slot - &slots_[setNumber * kWays];
  uint8_t* block = blockBytes(setNumber, way);
  if (slot->start != start) {
    // A block right after the block read last belongs to a pass through the
    // file: it is the first of its set to make room again, so that a long
    // pass does not push out the blocks that are used again and again (the
    // parents' cards), and it takes the same few slots, which stay in the
    // processor's cache.
    const bool inPass = number == lastRead_ + 1;
    // A pass reads on in one call: the blocks after this one that go to the
    // same way of the following sets, which lie next to it in memory, as
    // long as each takes a slot the pass would give it anyway. One call per
    // block would cost far more than the copying.
    int64_t blocks = 1;
    if (inPass) {
      while (blocks < kPassBlocksPerRead && setNumber + blocks < kSets &&
             start + blocks * kBlockSize < file_.length()) {
        const Slot* next = slotFor(number + blocks);
        if (next != &slots_[(setNumber + blocks) * kWays + way] || next->lastUse != 0 ||
            next->start == start + blocks * kBlockSize) {
          break;
        }
        ++blocks;
      }
    }
    // Invalid until the read completes: a failing read ends the run, and the
    // slots must not serve a half-read block to whatever comes after.
    for (int64_t i = 0; i < blocks; ++i) slots_[(setNumber + i) * kWays + way].start = -1;
    current_ = kZeroBlock;
    currentStart_ = -kBlockSize;
    const int64_t bytes = blocks * kBlockSize;
    file_.read(start, std::span<uint8_t>(block, static_cast<size_t>(bytes)));
    for (int64_t i = 0; i < blocks; ++i) {
      Slot& filled = slots_[(setNumber + i) * kWays + way];
      filled.start = start + i * kBlockSize;
      filled.lastUse = inPass ? 0 : ++uses_;
    }
    firstRead_ = number;
    lastRead_ = number + blocks - 1;
  } else if (!(number >= firstRead_ && number <= lastRead_ && slot->lastUse == 0)) {
    // Used again once the pass has moved on: kept like any other block.
    slot->lastUse = ++uses_;
  }
  current_ = block;
  currentStart_ = start;
}

std::span<uint8_t> ByteReader::giveUpWay(int64_t leastWays) {
  if (ways_ <= leastWays) return {};
  // The slots of that way are never looked at again: only the first ways_
  // of a set are. The current block may be one of its blocks.
  const int64_t way = --ways_;
  if (current_ != kZeroBlock &&
      slots_[(currentStart_ / kBlockSize) % kSets * kWays + way].start == currentStart_) {
    current_ = kZeroBlock;
    currentStart_ = -kBlockSize;
  }
  return {blockBytes(0, way), static_cast<size_t>(kWayBytes)};
}

std::span<const uint8_t> ByteReader::lookInOtherBlocks(int64_t offset, std::span<uint8_t> spare) {
  // Bytes of one block are looked at where the block lies, which takes the
  // block just as copying them would.
  const int64_t inBlock = offset - floorDiv(offset, kBlockSize) * kBlockSize;
  if (!spare.empty() && spare.size() <= static_cast<uint64_t>(kBlockSize - inBlock)) {
    useBlockOf(offset);
    return {current_ + (offset - currentStart_), spare.size()};
  }
  copy(offset, spare);
  return spare;
}

void ByteReader::copy(int64_t offset, std::span<uint8_t> out) {
  size_t done = 0;
  while (done < out.size()) {
    const int64_t at = offset + static_cast<int64_t>(done);
    // Unsigned, as in at(): no difference of two offsets can overflow.
    if (static_cast<uint64_t>(at) - static_cast<uint64_t>(currentStart_) >=
        static_cast<uint64_t>(kBlockSize)) {
      useBlockOf(at);
    }
    const int64_t inBlock = at - currentStart_;
    const size_t piece = std::min(out.size() - done, static_cast<size_t>(kBlockSize - inBlock));
    std::memcpy(out.data() + done, current_ + inBlock, piece);
    done += piece;
  }
}

}  // namespace gedconv
