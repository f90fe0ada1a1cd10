// Fuzz target: STXGED on an arbitrary card file, its header included.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/fuzz/card_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gedconv::fuzzCardFile(gedconv::stirpexVariant(), "stxged",
                        std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
