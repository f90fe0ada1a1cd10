// Fuzz target: COGGED on an arbitrary card file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cardconv/card_converter.h"
#include "cardconv/testing/conversion_harness.h"
#include "tools/fuzz/conversion_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gedconv;
  const CardVariant& variant = cognataVariant();
  runAndCheck({"cogged",
               {{"SMITH.CRD", std::string(reinterpret_cast<const char*>(data), size)}},
               straightAnswers(variant),
               "SMITH.GED",
               test::GedcomFlavour::kCard,
               size,
               [&](Console& console, FileSystem& files) {
                 return runCardConverter(variant, console, files);
               }});
  return 0;
}
