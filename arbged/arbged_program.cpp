/*
 * Supplies the one fixed description of the arbged converter: its command name, its texts and the
 * function that runs it. The dialogue takes the banner and the questions from it, and the help
 * text is built from the same object.
 */
#include "arbged/arbged_program.h"

#include "arbged/run_arbged.h"
#include "common/banner_lines.h"

namespace gedconv {

namespace {

// The steps are shown in this order, each pause giving three seconds to read the lines above it,
// so moving a line across a pause changes what the reader has time for.
constexpr BannerStep kBanner[] = {
    {"This program will convert data files from the Arbolix program"},
    {"into a Gedcom file."},
    {""},
    {banner::kAuthorship},
    {banner::kPafLine1},
    {banner::kPafLine2},
    {banner::kPafLine3},
    {banner::kPafLine4},
    {""},
    {banner::kCopiesLine},
    {"links of parent/child and spouse/spouse.  This version does not copy the "},
    {"ordinance information."},
    {""},
    {"This version (1.4) can handle 4000 names and 1500 marriages"},
    {""},
    {"The order of the children will be the order which shows when you use"},
    {"the DESCEND routine and pick the father as the starting person."},
    {""},
    {""},
    pauseFor(3),
    {"You will need the person file, marriage file and the CURRENT index files "},
    {"on one drive.  (Create new index files before running this program.)"},
    {""},
    {""},
    pauseFor(3),
};

}  // namespace

const ProgramDescription& arbgedProgram() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for the dialogue.
  static const ProgramDescription program{
      .command = "arbged",
      .name = "Arbolix",
      .converts =
          "the four files of the Arbolix genealogy program (PERSFILE,\n"
          "MARRFILE, MINDEX and PCINDEX)",
      .banner = kBanner,
      .drivePrompt = "Which drive contains the Arbolix files and Indexes?  ",
      .gedcomQuestion =
          {
              1,
              "What name for the Gedcom file?   Include drive and end name with .GED   ",
              "                         Example:  B:SMITH.GED  ",
          },
      .run = runArbged,
  };
  return program;
}

}  // namespace gedconv
