#include "arbged/chunk_reader.h"

#include <algorithm>
#include <span>

namespace gedconv {

ChunkReader::ChunkReader(InputFile& file) : file_(file), length_(file.length()) {}

int ChunkReader::nextChunk() {
  const int64_t start = chunkStart_ + static_cast<int64_t>(filled_);
  if (start >= length_) return -1;
  if (!buffer_) buffer_ = std::make_unique<uint8_t[]>(kChunkSize);
  const size_t size = static_cast<size_t>(std::min<int64_t>(length_ - start, kChunkSize));
  // Empty until the read completes: a failing read ends the run, and the
  // buffer must not serve the bytes of the chunk before.
  chunkStart_ = start;
  at_ = 0;
  filled_ = 0;
  file_.readAt(start, std::span<uint8_t>(buffer_.get(), size));
  filled_ = size;
  return buffer_[0];
}

}  // namespace gedconv
