#include "arbged/chunk_reader.h"

#include <algorithm>

namespace gedconv {

ChunkReader::ChunkReader(InputFile& file) : file_(file) {}

std::span<const uint8_t> ChunkReader::nextChunk() {
  if (nextStart_ >= file_.length()) return {};
  // Left unfilled: only the bytes a read has put there are ever given out.
  if (!buffer_) buffer_.reset(new uint8_t[kChunkSize]);
  const size_t size =
      static_cast<size_t>(std::min<int64_t>(file_.length() - nextStart_, kChunkSize));
  // A failing read ends the run before any byte of the buffer is given;
  // the same chunk is read again if reading goes on.
  file_.read(nextStart_, std::span<uint8_t>(buffer_.get(), size));
  nextStart_ += static_cast<int64_t>(size);
  return std::span<const uint8_t>(buffer_.get(), size);
}

}  // namespace gedconv
