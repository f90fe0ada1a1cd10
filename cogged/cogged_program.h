// COGGED: the card engine in its Cognata variant, and the program's texts.
#pragma once

#include "common/program_description.h"

namespace gedconv {

const ProgramDescription& coggedProgram();

}  // namespace gedconv
