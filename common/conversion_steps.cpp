/*
 * Wraps the shared opening and closing steps of a run in named phases, so that a failure inside
 * one is reported with that phase.
 */
#include "common/conversion_steps.h"

#include "common/run_phases.h"

namespace gedconv {

void askToContinue(Dialogue& dialogue) {
  inPhase(phase::kAskingWhetherToContinue, [&] {
    dialogue.setUpScreen();
    dialogue.showBanner();
    dialogue.askContinue();
  });
}

void openGedcomFile(GedcomWriter& writer, Dialogue& dialogue, FileSystem& fileSystem,
                    std::string_view gedcomFileName) {
  inPhase(phase::kCreatingTheGedcomFile, [&] {
    // Creation comes first: if it fails, the reading message is not shown.
    writer.create(fileSystem, gedcomFileName);
    dialogue.showMessage("Reading person number ");
    dialogue.lineEnd();
    writer.writeHeader();
  });
}

int completeGedcomFile(GedcomWriter& writer, Dialogue& dialogue) {
  return inPhase(phase::kCompletingTheGedcomFile, [&] {
    writer.writeTrailer();
    writer.close();
    // Reached only once the close has succeeded.
    dialogue.finish();
    return 0;
  });
}

}  // namespace gedconv
