#include "platform/cache_memory.h"

#include <algorithm>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace gedconv {

#if defined(__linux__)

namespace {

// The size of a large page on the systems that have them.
constexpr size_t kLargePage = size_t{2} << 20;

}  // namespace

CacheMemory::CacheMemory(size_t bytes) {
  // A cache smaller than a large page takes small pages, each given memory
  // only when first written, so that a small file costs the few pages of
  // its blocks instead of a whole large page cleared for it.
  //
  // A larger one takes large pages. A large page must begin on a multiple
  // of its size: one page more is taken so that the memory can begin
  // there. The memory ends on a whole large page too, so that its last part
  // is not filled page by small page. Pages never written are never given
  // any memory, so the extra costs nothing.
  const bool large = bytes >= kLargePage;
  const size_t largePages = (bytes + kLargePage - 1) / kLargePage * kLargePage;
  takenBytes_ = large ? largePages + kLargePage : std::max<size_t>(bytes, 1);
  taken_ = ::mmap(nullptr, takenBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (taken_ == MAP_FAILED) {
    taken_ = nullptr;
    throw std::bad_alloc();
  }
  data_ = static_cast<uint8_t*>(taken_);
  if (!large) return;
  const uintptr_t at = reinterpret_cast<uintptr_t>(taken_);
  data_ = reinterpret_cast<uint8_t*>((at + kLargePage - 1) / kLargePage * kLargePage);
  // Only advice: without large pages the memory works as well, in small ones.
  ::madvise(data_, largePages, MADV_HUGEPAGE);
}

CacheMemory::~CacheMemory() {
  if (taken_ != nullptr) ::munmap(taken_, takenBytes_);
}

#else

CacheMemory::CacheMemory(size_t bytes) {
  data_ = new uint8_t[bytes];
  taken_ = data_;
  takenBytes_ = bytes;
}

CacheMemory::~CacheMemory() { delete[] data_; }

#endif

}  // namespace gedconv
