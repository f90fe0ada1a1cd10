// The web page's one program: any converter, gedmodern, the identification
// of files, the rescue of one input or the list of the converters that the
// page offers, named by the first argument (the rest are gedmodern's, the
// paths to identify, or the rescue's), on the page's terminal and the
// page's in-memory folder.
#include <emscripten.h>

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/converter_main.h"
#include "common/converters.h"
#include "gedconv/identification_output.h"
#include "gedconv/identify.h"
#include "gedconv/program_list.h"
#include "gedconv/rescue_job.h"
#include "gedconv/rescue_report.h"
#include "gedmodern/run_gedmodern.h"
#include "platform/system.h"
#include "platform/web/page_file_calls.h"
#include "platform/web/web_console.h"

namespace {

// clang-format off
EM_JS(void, reportExit, (int code), {
  Module.gedconvExit(code);
});
// clang-format on

// Rescues one input as gedconv rescue does, in this module: arguments
// FORMAT (stirpex, cognata, arbolix) SOURCE GEDCOM MODERN; prints the
// input's row of the report as gedconv rescue's JSON.
int rescueInput(const std::vector<std::string>& args) {
  if (args.size() != 4) return gedconv::kExitBadUsage;
  const std::optional<gedconv::RescueFormat> format = gedconv::rescueFormatNamed(args[0]);
  if (!format) return gedconv::kExitBadUsage;
  gedconv::RescueRow row;
  gedconv::RescueJob job;
  job.format = *format;
  row.format = gedconv::sourceFormatOf(*format);
  job.source = args[1];
  job.gedcom = args[2];
  job.modern = args[3];
  const gedconv::JobResult result =
      gedconv::runRescueJob(job, [] { return gedconv::makeSystemFileSystem(); });
  row.input = job.source;
  row.status =
      result.rescued ? gedconv::RescueRow::Status::kRescued : gedconv::RescueRow::Status::kFailed;
  row.persons = result.persons;
  row.families = result.families;
  row.problems = result.problems;
  if (result.rescued) row.outputs = {job.gedcom, job.modern};
  row.message = result.message;
  std::cout << gedconv::rescueJson({row});
  return std::cout.flush() ? 0 : 1;
}

// The arguments from the page after the first: the names among them are
// the page's own, one character per byte, given as their bytes.
std::vector<std::string> namesGiven(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 2; i < argc; ++i) args.push_back(gedconv::pageNameBytes(argv[i]));
  return args;
}

int runProgram(int argc, char** argv) {
  if (argc < 2) return gedconv::kExitBadUsage;
  std::string_view program = argv[1];
  if (program == "identify") {
    for (const gedconv::Identification& result : gedconv::identifyPaths({argv + 2, argv + argc})) {
      std::cout << gedconv::identificationPageJson(result);
    }
    return std::cout.flush() ? 0 : 1;
  }
  if (program == "rescue") return rescueInput(namesGiven(argc, argv));
  if (program == "programs") {
    std::cout << gedconv::programListJson();
    return std::cout.flush() ? 0 : 1;
  }
  if (program == "gedmodern") {
    std::unique_ptr<gedconv::FileSystem> fileSystem = gedconv::makeSystemFileSystem();
    std::vector<std::string> args = namesGiven(argc, argv);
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
