// Reads an input file from its start to its end, byte after byte, through
// one buffer filled a whole chunk at a time: a pass costs one read call per
// kChunkSize bytes and the memory of one chunk, whatever the file's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/file_system.h"

namespace gedconv {

class ChunkReader {
 public:
  static constexpr size_t kChunkSize = 64 * 1024;

  // `file` must outlive the reader. Takes the file's length once, now; the
  // bytes from that length on are not read.
  explicit ChunkReader(InputFile& file);

  // The next byte, or -1 at the end; next() consumes it. A read that fails
  // ends the run with its report, as InputFile::readAt does.
  int peek() { return at_ < filled_ ? buffer_[at_] : nextChunk(); }
  int next() {
    int byte = peek();
    if (byte >= 0) ++at_;
    return byte;
  }
  // Consumes the byte that peek() has just given; only after a peek that
  // gave a byte, not -1.
  void skip() { ++at_; }

 private:
  // Reads the chunk after the one in the buffer; its first byte, or -1.
  int nextChunk();

  InputFile& file_;
  int64_t length_;
  int64_t chunkStart_ = 0;  // the file offset of buffer_[0]
  size_t at_ = 0;           // the next byte in the buffer
  size_t filled_ = 0;       // the bytes of the buffer that hold the file
  std::unique_ptr<uint8_t[]> buffer_;
};

}  // namespace gedconv
