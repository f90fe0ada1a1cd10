/*
 * Runs a converter from its command line to its exit code; console and file system are made after
 * the arguments have been let through.
 */
#include "common/converter_main.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/converter_arguments.h"

namespace gedconv {

int converterMain(const ProgramDescription& program, int argc, char** argv,
                  std::unique_ptr<Console> (*makeConsole)()) {
  // The help text's lines end in LF on every system.
  keepStandardStreamsBinary();
  // Leaves out the program's name; with argc 0 both ends are argv and the list is empty.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (std::optional<ArgumentsAnswer> answer = answerConverterArguments(program, args)) {
    // One of the two texts is empty, and writing 0 bytes shows nothing.
    std::fwrite(answer->out.data(), 1, answer->out.size(), stdout);
    std::fwrite(answer->err.data(), 1, answer->err.size(), stderr);
    return answer->exitCode;
  }
  std::unique_ptr<Console> console = makeConsole();
  std::unique_ptr<FileSystem> fileSystem = makeSystemFileSystem();
  return program.run(*console, *fileSystem);
}

}  // namespace gedconv
