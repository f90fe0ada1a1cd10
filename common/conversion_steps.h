// The steps that every conversion takes in the same way, each in its own
// phase: the banner with the continue question, the opening of the GEDCOM
// file and its completion.
#pragma once

#include <string_view>

#include "common/dialogue.h"
#include "common/gedcom_writer.h"
#include "platform/file_system.h"

namespace gedconv {

// Sets up the screen, shows the banner and asks whether to continue; the
// answer "N" ends the run there.
void askToContinue(Dialogue& dialogue);

// Creates the GEDCOM file `gedcomFileName` with `writer`, shows
// "Reading person number " and an empty line, and writes "0 HEAD". Ends the
// run when the file cannot be created.
void openGedcomFile(GedcomWriter& writer, Dialogue& dialogue, FileSystem& fileSystem,
                    std::string_view gedcomFileName);

// Writes "0 TRLR", completes and closes the GEDCOM file (only now does it
// take its name) and shows "FINISHED". Returns the exit code 0. Ends the run
// when the file cannot be completed.
int completeGedcomFile(GedcomWriter& writer, Dialogue& dialogue);

}  // namespace gedconv
