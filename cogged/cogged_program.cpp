/*
 * Describes the Cognata program to the code that all converters share: its texts, its settings and
 * a run function that starts the card converter with the Cognata variant.
 */
#include "cogged/cogged_program.h"

#include "cardconv/card_converter.h"
#include "cardconv/card_program_texts.h"
#include "cardconv/card_variant.h"

namespace gedconv {

namespace {

constexpr auto kBanner = cardBanner("This program will convert Cognata files to a Gedcom file.",
                                    "This version (1.0) can handle 2000 marriages ");

}  // namespace

const ProgramDescription& coggedProgram() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const ProgramDescription program{
      .command = "cogged",
      .name = "Cognata",
      .converts = "the card file (.CRD) of the Cognata genealogy program",
      .banner = kBanner,
      // Cognata users may answer with a drive letter alone.
      .cardFileLetterIsDrive = true,
      .gedcomQuestion = kCardGedcomQuestion,
      .run =
          [](Console& console, FileSystem& fileSystem) {
            // Calling coggedProgram() here is fine because the lambda runs only after the static
            // is built; a call during its initialization would re-enter it.
            return runCardConverter(coggedProgram(), cognataVariant(), console, fileSystem);
          },
  };
  return program;
}

}  // namespace gedconv
