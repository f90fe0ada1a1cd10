// ARBGED's own texts, as its screen and its command line show them.
#include "arbged/arbged_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arbged/testing/arbged_run.h"
#include "common/converter_arguments.h"
#include "common/dialogue.h"
#include "platform/testing/scripted_console.h"

namespace gedconv {
namespace {

// A console that records the transcript length at each pause.
struct PauseMarks : ScriptedConsole {
  explicit PauseMarks(const std::string& typed) : ScriptedConsole(typed) {}
  void pause(int seconds) override {
    marks.push_back(transcript().size());
    ScriptedConsole::pause(seconds);
  }
  std::vector<size_t> marks;
};

TEST(ArbgedDescription, BannerWithItsTwoPausesInPlaceAndTheQuestions) {
  PauseMarks console("Y\nB\nX.GED\n");
  Dialogue dialogue(console, arbgedProgram());
  dialogue.setUpScreen();
  dialogue.showBanner();
  dialogue.askContinue();
  EXPECT_EQ(dialogue.askSourceDrive(), "B:");
  const std::string toTheDrive = bannerTranscript("B");
  EXPECT_EQ(console.transcript(), toTheDrive);
  EXPECT_EQ(console.pauses(), (std::vector<int>{3, 3}));
  // The first pause after the line about the order of the children and
  // two empty lines, the second after the line about the index files.
  const size_t first = toTheDrive.find("You will need");
  const size_t second = toTheDrive.find("Do you want");
  EXPECT_EQ(console.marks, (std::vector<size_t>{first, second}));

  EXPECT_EQ(dialogue.askGedcomFileName(), "X.GED");
  EXPECT_EQ(console.transcript().substr(toTheDrive.size()),
            "\n"
            "What name for the Gedcom file?   Include drive and end name with .GED   \n"
            "                         Example:  B:SMITH.GED  X.GED\n");
}

TEST(ArbgedDescription, HelpText) {
  EXPECT_EQ(converterHelpText(arbgedProgram()),
            "Usage: arbged\n"
            "\n"
            "Converts the four files of the Arbolix genealogy program (PERSFILE,\n"
            "MARRFILE, MINDEX and PCINDEX)\n"
            "into a GEDCOM file in the form PAF 2.1 writes. It takes no arguments:\n"
            "it asks its questions on the terminal, the input and the name of the\n"
            "GEDCOM file to write among them. The manual page has the rest: man arbged\n");
}

}  // namespace
}  // namespace gedconv
