// STXGED: the card engine in its Stirpex variant, and the program's texts.
#pragma once

#include "common/program_description.h"

namespace gedconv {

const ProgramDescription& stxgedProgram();

}  // namespace gedconv
