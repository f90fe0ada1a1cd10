// Reads an input file one byte at a time at any position, from a small block
// cache, so that a pass over a file costs about one read call per block and
// memory stays constant whatever the file's size.
#pragma once

#include <array>
#include <cstdint>

#include "platform/file_system.h"

namespace gedconv {

class ByteReader {
 public:
  // `file` must outlive the reader. Takes the file's length once.
  explicit ByteReader(InputFile& file);

  // The byte at 0-based `offset`; 0 before the start and beyond the end.
  uint8_t at(int64_t offset);
  // Length of the file in bytes, as taken at construction.
  int64_t length() const { return length_; }

  // The cache: kBlocks blocks of kBlockSize bytes, a block's slot picked
  // by its number.
  static constexpr int kBlockSize = 8192;
  static constexpr int kBlocks = 16;

 private:
  struct Block {
    int64_t start = -1;
    std::array<uint8_t, kBlockSize> bytes{};
  };
  InputFile& file_;
  int64_t length_;
  std::array<Block, kBlocks> blocks_;
};

// Reads a text file from its start, byte after byte (the index files).
class SequentialReader {
 public:
  // `file` must outlive the reader.
  explicit SequentialReader(InputFile& file);

  // The next byte, or -1 at the end of the file; next() consumes it.
  int peek();
  int next();

 private:
  ByteReader bytes_;
  int64_t position_ = 0;
};

}  // namespace gedconv
