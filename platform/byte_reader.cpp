#include "platform/byte_reader.h"

namespace gedconv {

ByteReader::ByteReader(InputFile& file) : file_(file), length_(file.length()) {}

uint8_t ByteReader::at(int64_t offset) {
  if (offset < 0 || offset >= length_) return 0;
  int64_t start = offset - offset % kBlockSize;
  // Direct-mapped: the block's number picks its slot, so a pass that jumps
  // between a card and its parents' cards keeps both in the cache.
  Block& block = blocks_[static_cast<size_t>((start / kBlockSize) % kBlocks)];
  if (block.start != start) {
    block.start = -1;  // stays invalid if the read ends the run
    file_.readAt(start, block.bytes);
    block.start = start;
  }
  return block.bytes[static_cast<size_t>(offset - start)];
}

SequentialReader::SequentialReader(InputFile& file) : bytes_(file) {}

int SequentialReader::peek() {
  if (position_ >= bytes_.length()) return -1;
  return bytes_.at(position_);
}

int SequentialReader::next() {
  int byte = peek();
  if (byte >= 0) ++position_;
  return byte;
}

}  // namespace gedconv
