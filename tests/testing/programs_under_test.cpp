/*
 * Builds one entry per converter, pairing input files with the answers that name them, so tests
 * can run each program alike. Ready inputs and inputs of other sizes come from the same builders.
 * The table is made on first use, then shared read-only.
 */
#include "tests/testing/programs_under_test.h"

#include "arbged/run_arbged.h"
#include "cardconv/testing/card_programs.h"
#include "cardconv/testing/conversion_harness.h"
#include "platform/testing/program_command.h"
#include "tests/testing/sample_inputs.h"

namespace gedconv::test {

namespace {

constexpr int kCouples = 600;

InputFiles cardInputs(bool stirpex, int couples, int singles) {
  return {{"SMITH.CRD", cardFileOf(stirpex, couples, singles)}};
}

// The unused second parameter lets this function serve directly as inputsOf.
InputFiles arbolixInputs(int couples, int /*singles*/) {
  const ArbolixFiles files = arbolixSetOf(couples);
  return {{"ARB/MARRFILE", files.marrfile},
          {"ARB/MINDEX", files.mindex},
          {"ARB/PCINDEX", files.pcindex},
          {"ARB/PERSFILE", files.persfile}};
}

// The returned convert call holds variant by reference, so variant must outlive the entry, which
// programsUnderTest keeps until exit; stirpex is captured by value because the parameter ends with
// this call.
ProgramUnderTest cardProgram(const char* name, const char* program, const CardVariant& variant,
                             bool stirpex) {
  return {name,
          program,
          cardInputs(stirpex, kCouples, 0),
          straightAnswers(variant, "SMITH.CRD", "OUT.GED"),
          [stirpex](int couples, int singles) { return cardInputs(stirpex, couples, singles); },
          [&variant](Console& console, FileSystem& files) {
            return runCardProgram(variant, console, files);
          }};
}

}  // namespace

std::vector<std::string> ProgramUnderTest::command() const { return programCommand(program); }

const std::vector<ProgramUnderTest>& programsUnderTest() {
  static const std::vector<ProgramUnderTest> all = {
      cardProgram("STXGED", "stxged", stirpexVariant(), true),
      cardProgram("COGGED", "cogged", cognataVariant(), false),
      {"ARBGED", "arbged", arbolixInputs(kCouples, 0), "Y\nC:\\ARB\nOUT.GED\n", arbolixInputs,
       [](Console& console, FileSystem& files) { return runArbged(console, files); }},
  };
  return all;
}

}  // namespace gedconv::test
