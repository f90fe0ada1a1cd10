// The gedconv program: its subcommands (identify, rescue), --help and
// --version, and the worker that runs one rescue job.
#pragma once

#include <string>
#include <vector>

namespace gedconv {

// Runs gedconv with `args` (after the program name) on the standard output
// and error; returns the exit code.
int gedconvMain(const std::vector<std::string>& args);

// The text of --help, ending with a line end.
std::string gedconvHelpText();

}  // namespace gedconv
