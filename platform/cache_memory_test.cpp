#include "platform/cache_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace gedconv {
namespace {

TEST(CacheMemory, ItsPagesKeepWhatWasWrittenAndNoOtherMemoryOverlapsThem) {
  // Sizes below, at and beyond one large page, and not a multiple of a page.
  for (size_t bytes : {size_t{1}, size_t{4096}, size_t{2} << 20, (size_t{5} << 20) + 123}) {
    SCOPED_TRACE(bytes);
    CacheMemory memory(bytes);
    CacheMemory other(bytes);
    uint8_t* data = memory.data();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(other.data(), nullptr);
    // Each small page's first and last byte, and the very last byte, each
    // given a value from its place.
    std::vector<size_t> places;
    for (size_t at = 0; at < bytes; at += 4096) {
      places.push_back(at);
      places.push_back(std::min(at + 4095, bytes - 1));
    }
    const auto valueAt = [](size_t at) { return static_cast<uint8_t>(at * 7 + at / 4096 + 1); };
    for (size_t at : places) data[at] = valueAt(at);
    // The other memory lies elsewhere: writing all of it changes none of these.
    std::fill(other.data(), other.data() + bytes, uint8_t{0});
    for (size_t at : places) EXPECT_EQ(data[at], valueAt(at)) << at;
  }
}

#if defined(__linux__)
// The resident kB of the mapping that holds `at`, from /proc/self/smaps; -1
// when no mapping holds it.
long residentKiBAround(const void* at) {
  const auto address = reinterpret_cast<uintptr_t>(at);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    uintptr_t from = 0;
    uintptr_t to = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> from >> dash >> to && dash == '-') {
      inside = from <= address && address < to;
    } else if (inside && line.rfind("Rss:", 0) == 0) {
      return std::stol(line.substr(4));
    }
  }
  return -1;
}

TEST(CacheMemory, ACacheSmallerThanALargePageCostsOnlyThePagesWritten) {
  // One block of a small file written: its four small pages, not a large
  // page of 2048 kB cleared for them.
  // Counted as the growth of the mapping that holds it, which the system
  // may have merged with memory next to it.
  CacheMemory memory(size_t{512} << 10);
  const long before = residentKiBAround(memory.data());
  std::fill(memory.data(), memory.data() + 16 * 1024, uint8_t{1});
  const long grown = residentKiBAround(memory.data()) - before;
  EXPECT_GE(grown, 16);
  EXPECT_LT(grown, 512);
}
#endif

}  // namespace
}  // namespace gedconv
