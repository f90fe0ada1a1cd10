// The web page's one program: any converter, gedmodern or the
// identification of files, named by the first argument (the rest are
// gedmodern's, or the paths to identify), on the page's terminal and the
// page's in-memory folder.
#include <emscripten.h>

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/converter_main.h"
#include "common/converters.h"
#include "gedconv/identification_output.h"
#include "gedconv/identify.h"
#include "gedmodern/run_gedmodern.h"
#include "platform/system.h"
#include "platform/web/web_console.h"

namespace {

// clang-format off
EM_JS(void, reportExit, (int code), {
  Module.gedconvExit(code);
});
// clang-format on

int runProgram(int argc, char** argv) {
  if (argc < 2) return gedconv::kExitBadUsage;
  std::string_view program = argv[1];
  if (program == "identify") {
    for (const gedconv::Identification& result : gedconv::identifyPaths({argv + 2, argv + argc})) {
      std::cout << gedconv::identificationPageJson(result);
    }
    return std::cout.flush() ? 0 : 1;
  }
  if (program == "gedmodern") {
    std::unique_ptr<gedconv::FileSystem> fileSystem = gedconv::makeSystemFileSystem();
    std::vector<std::string> args(argv + 2, argv + argc);
    return gedconv::runGedmodern(args, *fileSystem, std::cout, std::cerr);
  }
  const gedconv::ProgramDescription* converter = gedconv::findConverter(program);
  if (converter == nullptr) return gedconv::kExitBadUsage;
  // The converter's arguments follow its name, as on a command line.
  return gedconv::converterMain(*converter, argc - 1, argv + 1, gedconv::makeWebConsole);
}

}  // namespace

int main(int argc, char** argv) {
  // A main that was suspended for the page's keys returns into the page's
  // event loop, where no one would see its code; the page gets it here,
  // after the program's console and files are closed.
  int code = runProgram(argc, argv);
  reportExit(code);
  return code;
}
