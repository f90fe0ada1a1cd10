/*
 * Picks the program description that goes with a card variant and runs the shared converter with
 * the two together.
 */
#include "cardconv/testing/card_programs.h"

#include "cardconv/card_converter.h"
#include "cogged/cogged_program.h"
#include "stxged/stxged_program.h"

namespace gedconv {

const ProgramDescription& programOf(const CardVariant& variant) {
  // Compared by address, not content: a copy of the Cognata variant would get STXGED's
  // description.
  return &variant == &cognataVariant() ? coggedProgram() : stxgedProgram();
}

int runCardProgram(const CardVariant& variant, Console& console, FileSystem& fileSystem) {
  return runCardConverter(programOf(variant), variant, console, fileSystem);
}

}  // namespace gedconv
