// ARBGED: converts an Arbolix file set (MARRFILE, MINDEX, PCINDEX, PERSFILE)
// into one GEDCOM file.
#pragma once

#include "platform/console.h"
#include "platform/file_system.h"

namespace gedconv {

// The whole run: banner and questions, the four files read from the drive
// the user names, the GEDCOM file written and completed, "FINISHED". Returns
// the exit code: 0 after "FINISHED" or the answer "N", 1 after a fatal
// report (then no GEDCOM file is left behind). `console` and `fileSystem`
// are used only during the call.
int runArbged(Console& console, FileSystem& fileSystem);

}  // namespace gedconv
