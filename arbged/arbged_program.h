// ARBGED's texts: what it reads, its banner and the wording of its
// questions, and its run (runArbged).
#pragma once

#include "common/program_description.h"

namespace gedconv {

const ProgramDescription& arbgedProgram();

}  // namespace gedconv
