#include "tests/testing/programs_under_test.h"

#include "arbged/run_arbged.h"
#include "cardconv/card_converter.h"
#include "cardconv/testing/conversion_harness.h"
#include "tests/testing/sample_inputs.h"

namespace gedconv::test {

namespace {

std::map<std::string, std::string> arbolixInputs(const ArbolixFiles& files) {
  return {{"ARB/MARRFILE", files.marrfile},
          {"ARB/MINDEX", files.mindex},
          {"ARB/PCINDEX", files.pcindex},
          {"ARB/PERSFILE", files.persfile}};
}

}  // namespace

const std::vector<ProgramUnderTest>& programsUnderTest() {
  static const std::vector<ProgramUnderTest> all = {
      {"STXGED",
       {{"SMITH.CRD", cardFileOf(true, 600, 0)}},
       straightAnswers(stirpexVariant(), "SMITH.CRD", "OUT.GED"),
       [](Console& console, FileSystem& files) {
         return runCardConverter(stirpexVariant(), console, files);
       }},
      {"COGGED",
       {{"SMITH.CRD", cardFileOf(false, 600, 0)}},
       straightAnswers(cognataVariant(), "SMITH.CRD", "OUT.GED"),
       [](Console& console, FileSystem& files) {
         return runCardConverter(cognataVariant(), console, files);
       }},
      {"ARBGED", arbolixInputs(arbolixSetOf(600)), "Y\nC:\\ARB\nOUT.GED\n",
       [](Console& console, FileSystem& files) { return runArbged(console, files); }},
  };
  return all;
}

}  // namespace gedconv::test
