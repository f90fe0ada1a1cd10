/*
 * Decides from the arguments alone whether a converter's dialogue runs, and builds the texts for
 * when it does not. Nothing is printed here: the caller writes both texts and returns the exit
 * code.
 */
#include "common/converter_arguments.h"

#include <string_view>

#ifndef GEDCONV_VERSION
#error "GEDCONV_VERSION must name the suite's version"
#endif

namespace gedconv {

std::string converterHelpText(const ProgramDescription& program) {
  std::string help = "Usage: ";
  help += program.command;
  help += "\n\nConverts ";
  help += program.converts;
  help +=
      "\n"
      "into a GEDCOM file in the form PAF 2.1 writes. It takes no arguments:\n"
      "it asks its questions on the terminal, the input and the name of the\n"
      "GEDCOM file to write among them. The manual page has the rest: man ";
  help += program.command;
  help += "\n";
  return help;
}

std::optional<ArgumentsAnswer> answerConverterArguments(const ProgramDescription& program,
                                                        const std::vector<std::string>& args) {
  if (args.empty()) return std::nullopt;
  if (args.size() == 1 && args[0] == "--help")
    return ArgumentsAnswer{0, converterHelpText(program), ""};
  // The size is tested before args[0] is read, and "--help SMITH.CRD" falls through to the
  // refusal.
  if (args.size() == 1 && args[0] == "--version") {
    // GEDCONV_VERSION has to be a string literal, as it is joined to its neighbours at compile
    // time.
    return ArgumentsAnswer{0, std::string(program.command) + " (GEDCONV) " GEDCONV_VERSION "\n",
                           ""};
  }
  return ArgumentsAnswer{kExitBadArguments, "", converterHelpText(program)};
}

}  // namespace gedconv
