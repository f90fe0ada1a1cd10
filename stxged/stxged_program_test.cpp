// STXGED's own texts, as its screen and its command line show them, and its
// run: the card engine in the Stirpex variant.
#include "stxged/stxged_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cardconv/testing/card_programs.h"
#include "cardconv/testing/card_screens.h"
#include "common/converter_arguments.h"
#include "common/dialogue.h"
#include "platform/testing/memory_file_system.h"
#include "platform/testing/scripted_console.h"

namespace gedconv {
namespace {

TEST(StxgedDescription, BannerAndQuestions) {
  // One answer for each question, in the order asked; the transcript echoes each where it was
  // typed, so a question added or moved shifts the answers too.
  ScriptedConsole console("Y\nA\nX.GED\n");
  Dialogue dialogue(console, stxgedProgram());
  dialogue.setUpScreen();
  dialogue.showBanner();
  dialogue.askContinue();
  EXPECT_EQ(dialogue.askCardFileName(), "A");  // a letter alone is a file name
  EXPECT_EQ(dialogue.askGedcomFileName(), "X.GED");
  EXPECT_EQ(console.transcript(), test::kStxgedBanner + test::kContinueQuestion + "Y\n\n" +
                                      test::kCardQuestion + "A\n\n\n" + test::kCardGedcomQuestion +
                                      "X.GED\n");
  EXPECT_EQ(console.pauses(), std::vector<int>{1});
}

TEST(StxgedDescription, HelpText) {
  // `command` supplies the usage line, and `converts` the text after "Converts"; a change of
  // either in the description has to be made here as well.
  EXPECT_EQ(converterHelpText(stxgedProgram()),
            "Usage: stxged\n"
            "\n"
            "Converts the card file (.CRD) of the Stirpex genealogy program\n"
            "into a GEDCOM file in the form PAF 2.1 writes. It takes no arguments:\n"
            "it asks its questions on the terminal, the input and the name of the\n"
            "GEDCOM file to write among them. The manual page has the rest: man stxged\n");
}

TEST(StxgedDescription, RunsTheCardEngineInItsVariant) {
  // Compares addresses, not contents: the variant has to lead back to the one object that
  // stxgedProgram() returns by reference, and an equal copy would fail.
  EXPECT_EQ(&programOf(stirpexVariant()), &stxgedProgram());
  MemoryFileSystem fileSystem;
  // The memory file system is empty, so NONE.CRD cannot be opened and the run returns 1 before the
  // GEDCOM question; two answers are enough.
  ScriptedConsole console("Y\nNONE.CRD\n");
  EXPECT_EQ(stxgedProgram().run(console, fileSystem), 1);
  EXPECT_EQ(console.transcript(),
            test::kStxgedBanner + test::kContinueQuestion + "Y\n\n" + test::kCardQuestion +
                "NONE.CRD\nOpening NONE.CRD\n\nFile not found in opening the card file\n"
                "Hit any key to return to system\n");
}

}  // namespace
}  // namespace gedconv
