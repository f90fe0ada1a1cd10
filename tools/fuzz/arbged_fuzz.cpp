// Fuzz target: ARBGED on an arbitrary Arbolix file set, any of its four
// files possibly missing (fuzzed_file_set.h tells how the input is split).
#include <cstddef>
#include <cstdint>
#include <string>

#include "arbged/run_arbged.h"
#include "tools/fuzz/conversion_check.h"
#include "tools/fuzz/fuzzed_file_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gedconv;
  FuzzedFileSet set = splitFileSet(std::string_view(reinterpret_cast<const char*>(data), size));
  std::map<std::string, std::string> inputs;
  for (size_t k = 0; k < set.files.size(); ++k) {
    if (set.files[k]) inputs["ARB/" + std::string(kFuzzedFileNames[k])] = *set.files[k];
  }
  // A folder of its own, so that a missing file cannot be taken for another.
  if (inputs.empty()) inputs["ARB/README"] = "";
  runAndCheck({"arbged", inputs, "Y\nC:\\ARB\nC:\\SMITH.GED\n", "SMITH.GED",
               test::GedcomFlavour::kArbged, size,
               [](Console& console, FileSystem& files) { return runArbged(console, files); }});
  return 0;
}
