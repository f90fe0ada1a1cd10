/*
 * Joins the Stirpex texts to a run function that hands the card engine its Stirpex variant, all in
 * one shared description.
 */
#include "stxged/stxged_program.h"

#include "cardconv/card_converter.h"
#include "cardconv/card_program_texts.h"
#include "cardconv/card_variant.h"

namespace gedconv {

namespace {

constexpr auto kBanner = cardBanner("This program will convert Stirpex files to a Gedcom file.",
                                    "This version (1.1) can handle 3000 marriages ");

}  // namespace

const ProgramDescription& stxgedProgram() {
  static const ProgramDescription program{
      .command = "stxged",
      .name = "Stirpex",
      .converts = "the card file (.CRD) of the Stirpex genealogy program",
      .banner = kBanner,
      .gedcomQuestion = kCardGedcomQuestion,
      .run =
          [](Console& console, FileSystem& fileSystem) {
            // Must not run while `program` is still being built, as this call would re-enter the
            // static's initialisation.
            return runCardConverter(stxgedProgram(), stirpexVariant(), console, fileSystem);
          },
  };
  return program;
}

}  // namespace gedconv
