#include "common/zeroed_array.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace gedconv {
namespace {

TEST(ZeroedArray, EveryElementStartsAtZeroAndKeepsWhatIsWritten) {
  // Empty, small, and large enough to come as memory of its own.
  for (size_t size : {size_t{0}, size_t{1}, size_t{1000}, size_t{1} << 20}) {
    SCOPED_TRACE(size);
    ZeroedArray<int32_t> array(size);
    ASSERT_EQ(array.size(), size);
    for (size_t i = 0; i < size; ++i) ASSERT_EQ(array[i], 0) << i;
    for (size_t i = 0; i < size; i += 997) array[i] = static_cast<int32_t>(i) + 1;
    for (size_t i = 0; i < size; ++i) {
      ASSERT_EQ(array[i], i % 997 == 0 ? static_cast<int32_t>(i) + 1 : 0) << i;
    }
  }
}

}  // namespace
}  // namespace gedconv
