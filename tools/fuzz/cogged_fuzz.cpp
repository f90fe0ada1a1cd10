// Fuzz target: COGGED on an arbitrary card file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/fuzz/card_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gedconv::fuzzCardFile(gedconv::cognataVariant(), "cogged",
                        std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
