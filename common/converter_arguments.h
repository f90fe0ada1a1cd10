// The command line of the converters: they take no arguments and ask
// everything on the terminal; --help and --version are answered, anything
// else is refused before the dialogue starts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/program_description.h"

namespace gedconv {

// Exit code for a command line that the converters do not take.
inline constexpr int kExitBadArguments = 2;

// The text of --help for `program`, ending with a line end: what it reads,
// that it asks its questions on the terminal, where the manual page is.
std::string converterHelpText(const ProgramDescription& program);

// The answer to a command line: the exit code, and the texts for standard
// output and standard error.
struct ArgumentsAnswer {
  int exitCode;
  std::string out;
  std::string err;
};

// Answers the arguments after the program name. No arguments: nullopt, and
// the dialogue runs. "--help" or "--version" alone: the text on `out`, exit
// code 0. Anything else: the help text on `err`, exit code 2.
std::optional<ArgumentsAnswer> answerConverterArguments(const ProgramDescription& program,
                                                        const std::vector<std::string>& args);

}  // namespace gedconv
