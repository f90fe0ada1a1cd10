// The card converter's program flow, from the banner to the exit code, in
// a variant of the card engine and with a program's texts.
#pragma once

#include "cardconv/card_variant.h"
#include "common/program_description.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace gedconv {

// Runs one whole conversion: banner and questions, card file, structure
// detection (Stirpex), reading pass, GEDCOM file with individual and family
// records. Returns 0 after "FINISHED" or the "N" answer, 1 after a fatal or
// stop report or the structure-detection failure; a GEDCOM file exists
// afterwards only when the run returned 0 after "FINISHED". The screen
// shows the texts of `program`.
int runCardConverter(const ProgramDescription& program, const CardVariant& variant,
                     Console& console, FileSystem& fileSystem);

}  // namespace gedconv
