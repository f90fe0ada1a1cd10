/*
 * Decides from the arguments alone whether a converter starts its dialogue or prints a text and
 * exits. The help, the version line and the refusal all draw on one table of program texts, so
 * they agree on the command's name.
 */
#include "common/converter_arguments.h"

#include <string_view>

#ifndef GEDCONV_VERSION
#error "GEDCONV_VERSION must name the suite's version"
#endif

namespace gedconv {

namespace {

struct ProgramText {
  std::string_view name;   // the command, as typed
  std::string_view reads;  // what it converts, in one or two lines
};

ProgramText textOf(Program program) {
  switch (program) {
    case Program::kStxged:
      return {"stxged", "the card file (.CRD) of the Stirpex genealogy program"};
    case Program::kCogged:
      return {"cogged", "the card file (.CRD) of the Cognata genealogy program"};
    case Program::kArbged:
      return {"arbged",
              "the four files of the Arbolix genealogy program (PERSFILE,\n"
              "MARRFILE, MINDEX and PCINDEX)"};
  }
  // Reached only by a value that is none of the enumerators.
  return {"", ""};
}

}  // namespace

std::string converterHelpText(Program program) {
  ProgramText text = textOf(program);
  std::string help = "Usage: ";
  help += text.name;
  help += "\n\nConverts ";
  help += text.reads;
  help +=
      "\n"
      "into a GEDCOM file in the form PAF 2.1 writes. It takes no arguments:\n"
      "it asks its questions on the terminal, the input and the name of the\n"
      "GEDCOM file to write among them. The manual page has the rest: man ";
  // The name completes the "man " that ends the text above.
  help += text.name;
  help += "\n";
  return help;
}

std::optional<ArgumentsAnswer> answerConverterArguments(Program program,
                                                        const std::vector<std::string>& args) {
  if (args.empty()) return std::nullopt;
  // An option counts only when it stands alone: "--help SMITH.CRD" falls through to the refusal.
  if (args.size() == 1 && args[0] == "--help")
    return ArgumentsAnswer{0, converterHelpText(program), ""};
  if (args.size() == 1 && args[0] == "--version") {
    // GEDCONV_VERSION must be a string literal, as it is joined to its neighbours at compile time.
    return ArgumentsAnswer{
        0, std::string(textOf(program).name) + " (GEDCONV) " GEDCONV_VERSION "\n", ""};
  }
  return ArgumentsAnswer{kExitBadArguments, "", converterHelpText(program)};
}

}  // namespace gedconv
