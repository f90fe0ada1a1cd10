/*
 * Supplies one made-up converter description, built on the first call and shared by every later
 * one.
 */
#include "common/testing/sample_program.h"

#include "common/dialogue.h"

namespace gedconv::test {

namespace {

constexpr BannerStep kBanner[] = {
    {"This program converts sample files."},
    {""},
    pauseFor(2),
    {"It can handle 7 samples "},
    pauseFor(1),
};

}  // namespace

const ProgramDescription& sampleProgram() {
  static const ProgramDescription program{
      .command = "sample",
      .name = "Sample",
      .converts = "the files of a sample program",
      .banner = kBanner,
      .drivePrompt = "Which drive holds the samples?  ",
      .gedcomQuestion = {2, "Which Gedcom file?   ", "      Example:  B:X.GED  "},
      .run =
          [](Console& console, FileSystem&) {
            // Fetches the finished static when run is called; reaching this call while the static
            // is still being initialised would re-enter that initialisation, which is undefined.
            Dialogue(console, sampleProgram()).showMessage("SAMPLE RUN");
            return 0;
          },
  };
  return program;
}

}  // namespace gedconv::test
