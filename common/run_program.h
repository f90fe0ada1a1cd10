// Runs a program's flow and turns the end of the run into an exit code.
#pragma once

#include <functional>

#include "common/dialogue.h"

namespace gedconv {

// Calls `flow`, which returns 0 after "FINISHED". A RunEnd thrown from it is
// caught here, after every destructor on the way has run: a fatal or stop
// report is shown with where the run stopped (the thrower's words, else the
// current Phase) and the exit code is 1; a quiet end gives its own code.
int runProgram(Dialogue& dialogue, const std::function<int()>& flow);

}  // namespace gedconv
