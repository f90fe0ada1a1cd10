// Runs a program's flow and turns the end of the run into an exit code.
#pragma once

#include <exception>

#include "common/dialogue.h"

namespace gedconv {

// The end of a run by an exception: shows its report and gives the exit
// code (see runProgram). Rethrows an exception that ends no run.
int endOfRun(Dialogue& dialogue, const std::exception_ptr& ended);

// Calls `flow`, which returns 0 after "FINISHED". A RunEnd thrown from it is
// caught here, after every destructor on the way has run: a fatal or stop
// report is shown with where the run stopped (the thrower's words, else the
// current Phase) and the exit code is 1; a quiet end gives its own code.
// Memory that runs out (std::bad_alloc) gives the fatal report "Out of
// memory in " and the phase it struck in, and exit code 1. Nothing is
// allocated before `flow` is called.
template <typename Flow>
int runProgram(Dialogue& dialogue, Flow&& flow) {
  try {
    return flow();
  } catch (...) {
    return endOfRun(dialogue, std::current_exception());
  }
}

}  // namespace gedconv
