// Memory for a cache that fills as it is used: its pages cost nothing until
// first written. Where the system allows it (Linux), a cache of a large page
// or more is backed by large pages, so that filling it takes a few page
// faults instead of one per page; a smaller one costs only the small pages
// written.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gedconv {

class CacheMemory {
 public:
  // `bytes` bytes, uninitialised. Throws std::bad_alloc.
  explicit CacheMemory(size_t bytes);
  ~CacheMemory();
  CacheMemory(const CacheMemory&) = delete;
  CacheMemory& operator=(const CacheMemory&) = delete;

  uint8_t* data() const { return data_; }

 private:
  uint8_t* data_ = nullptr;
  // What was taken from the system, for giving it back.
  void* taken_ = nullptr;
  size_t takenBytes_ = 0;
};

}  // namespace gedconv
