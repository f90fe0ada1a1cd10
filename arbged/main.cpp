// ARBGED on the system's console and file system.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "arbged/run_arbged.h"
#include "common/converter_arguments.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  // The help text's lines end in LF on every system.
  gedconv::keepStandardStreamsBinary();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (std::optional<gedconv::ArgumentsAnswer> answer =
          gedconv::answerConverterArguments(gedconv::Program::kArbged, args)) {
    std::fwrite(answer->out.data(), 1, answer->out.size(), stdout);
    std::fwrite(answer->err.data(), 1, answer->err.size(), stderr);
    return answer->exitCode;
  }
  auto console = gedconv::makeSystemConsole();
  auto fileSystem = gedconv::makeSystemFileSystem();
  return gedconv::runArbged(*console, *fileSystem);
}
