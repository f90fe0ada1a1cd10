#include "platform/cache_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

}  // namespace
}  // namespace gedconv
