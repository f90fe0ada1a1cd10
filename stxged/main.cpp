// STXGED: converts a Stirpex card file into a GEDCOM file.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cardconv/card_converter.h"
#include "common/converter_arguments.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  // The help text's lines end in LF on every system.
  gedconv::keepStandardStreamsBinary();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (std::optional<int> exitCode = gedconv::answerConverterArguments(
          gedconv::Program::kStxged, args, std::cout, std::cerr)) {
    return *exitCode;
  }
  auto console = gedconv::makeSystemConsole();
  auto fileSystem = gedconv::makeSystemFileSystem();
  return gedconv::runCardConverter(gedconv::stirpexVariant(), *console, *fileSystem);
}
