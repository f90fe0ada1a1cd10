// Reads an input file from its start to its end, byte after byte, through
// one buffer filled a whole chunk at a time: a pass costs one read call per
// kChunkSize bytes and the memory of one chunk, whatever the file's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "common/bounded_reader.h"
#include "platform/file_system.h"

namespace gedconv {

class ChunkReader {
 public:
  static constexpr size_t kChunkSize = 64 * 1024;

  // `file` must outlive the reader. Reads the bytes of a BoundedReader:
  // the file up to its length when the reader was made.
  explicit ChunkReader(InputFile& file);
  ChunkReader(const ChunkReader&) = delete;
  ChunkReader& operator=(const ChunkReader&) = delete;

  // Reads the bytes from where the cursor before it stopped. Its place is
  // its own while it lives, so that a parse over many bytes keeps it at
  // hand, and goes back to the reader when it ends. One cursor at a time.
  class Cursor {
   public:
    explicit Cursor(ChunkReader& reader) : reader_(reader), at_(reader.at_), end_(reader.end_) {}
    ~Cursor() {
      reader_.at_ = at_;
      reader_.end_ = end_;
    }
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // The next byte, or -1 at the end; next() consumes it. A read that
    // fails ends the run with its report, as InputFile::readAt does.
    int peek() { return at_ < end_ ? *at_ : nextChunk(); }
    int next() {
      int byte = peek();
      if (byte >= 0) ++at_;
      return byte;
    }
    // Consumes the byte that peek() has just given; only after a peek that
    // gave a byte, not -1.
    void skip() { ++at_; }

    // The bytes already in the buffer and not yet consumed, for a parse
    // that looks at several at once; the file may hold more after them.
    const uint8_t* data() const { return at_; }
    size_t available() const { return static_cast<size_t>(end_ - at_); }
    // Consumes `count` of those bytes, at most available().
    void skip(size_t count) { at_ += count; }

   private:
    int nextChunk() {
      const std::span<const uint8_t> bytes = reader_.nextChunk();
      at_ = bytes.data();
      end_ = bytes.data() + bytes.size();
      return bytes.empty() ? -1 : *at_;
    }

    ChunkReader& reader_;
    const uint8_t* at_;   // the next byte
    const uint8_t* end_;  // the end of the bytes read into the buffer
  };

 private:
  // Reads the chunk after the one in the buffer and gives its bytes; none
  // at the end of the file.
  std::span<const uint8_t> nextChunk();

  BoundedReader file_;
  int64_t nextStart_ = 0;  // the file offset of the chunk after the buffer's
  std::unique_ptr<uint8_t[]> buffer_;
  // The bytes of the buffer not yet consumed, while no cursor reads.
  const uint8_t* at_ = nullptr;
  const uint8_t* end_ = nullptr;
};

}  // namespace gedconv
