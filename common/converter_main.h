// The whole of a converter program, for every converter and every edition:
// the command line answered, or the dialogue run on the host's console and
// file system.
#pragma once

#include <memory>

#include "common/program_description.h"
#include "platform/console.h"
#include "platform/system.h"

namespace gedconv {

// Answers --help and --version (and refuses any other argument, exit code
// 2) on standard output and error, or runs `program` on the console that
// `makeConsole` gives and the host's file system, made only then. `argv`
// holds `argc` arguments, the program's name first. Returns the exit code.
int converterMain(const ProgramDescription& program, int argc, char** argv,
                  std::unique_ptr<Console> (*makeConsole)() = makeSystemConsole);

}  // namespace gedconv
