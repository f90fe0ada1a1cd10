// The card converter's program flow, from the banner to the exit code, in
// the variant of STXGED or COGGED.
#pragma once

#include "cardconv/card_variant.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace gedconv {

// Runs one whole conversion: banner and questions, card file, structure
// detection (Stirpex), reading pass, GEDCOM file with individual and family
// records. Returns 0 after "FINISHED" or the "N" answer, 1 after a fatal or
// stop report or the structure-detection failure; a GEDCOM file exists
// afterwards only when the run returned 0 after "FINISHED".
int runCardConverter(const CardVariant& variant, Console& console, FileSystem& fileSystem);

}  // namespace gedconv
