/*
 * Converts one fuzzed card file under the name SMITH.CRD and hands the run to runAndCheck, first
 * passing over files with too many cards when libFuzzer drives the process.
 */
#include "tools/fuzz/card_target.h"

#include <string>

#include "cardconv/testing/card_programs.h"
#include "cardconv/testing/conversion_harness.h"
#include "tools/fuzz/card_count.h"
#include "tools/fuzz/conversion_check.h"

namespace {

// libFuzzer calls LLVMFuzzerInitialize before the first input; a replay
// does not.
bool underFuzzer = false;

}  // namespace

namespace gedconv {

void fuzzCardFile(const CardVariant& variant, const char* what, std::string_view file) {
  // The flag is tested first, so a replay never counts cards; exactly 100 cards are still
  // converted.
  if (underFuzzer && cardCountOf(variant, file) > kMostFuzzedCards) return;
  runAndCheck({what,
               {{"SMITH.CRD", std::string(file)}},
               straightAnswers(variant),
               "SMITH.GED",
               test::GedcomFlavour::kCard,
               file.size(),
               [&](Console& console, FileSystem& files) {
                 return runCardProgram(variant, console, files);
               }});
}

}  // namespace gedconv

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  underFuzzer = true;
  return 0;
}
