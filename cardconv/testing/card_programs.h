// The card program that runs the card engine in a variant, for tests and
// tools that pick a variant: STXGED for Stirpex, COGGED for Cognata.
#pragma once

#include "cardconv/card_variant.h"
#include "common/program_description.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace gedconv {

// STXGED's description for stirpexVariant(), COGGED's for cognataVariant().
const ProgramDescription& programOf(const CardVariant& variant);

// The whole run of that program: runCardConverter with its texts.
int runCardProgram(const CardVariant& variant, Console& console, FileSystem& fileSystem);

}  // namespace gedconv
