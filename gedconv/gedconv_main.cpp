/*
 * Dispatches on the first argument: gedconvMain hands the remaining arguments to a command
 * function, whose return value becomes the exit code. Rescuing is a pipeline: the paths are
 * identified, the identifications become a plan, a runner works through the plan, and the rows it
 * yields feed the report, the table and the exit code. A worker instead runs a single job
 * described by its arguments and prints the result as text. Usage errors go to standard error
 * through badUsage.
 */
#include "gedconv/gedconv_main.h"

#include <cstdio>
#include <memory>
#include <string_view>

#include "base/run_end.h"
#include "gedconv/identification_output.h"
#include "gedconv/identify.h"
#include "gedconv/rescue_command_line.h"
#include "gedconv/rescue_plan.h"
#include "gedconv/rescue_report.h"
#include "gedconv/rescue_run.h"
#include "gedconv/rescue_worker.h"
#include "gedmodern/run_gedmodern.h"
#include "platform/system.h"
#include "platform/workers.h"

#ifndef GEDCONV_VERSION
#error "GEDCONV_VERSION must name the suite's version"
#endif

namespace gedconv {

namespace {

// Writes by length, so the text needs no terminating zero, and a zero byte inside it does not cut
// it short.
void print(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// Adds the program name and the line end, so callers pass the bare message and can return the
// result directly as their exit code.
int badUsage(std::string_view message) {
  std::string text =
      "gedconv: " + std::string(message) + "\nTry 'gedconv --help' for more information.\n";
  print(stderr, text);
  return kRescueBadUsage;
}

int runWorker(const std::vector<std::string>& args) {
  std::optional<RescueJob> job = jobOfWorkerArguments(args);
  if (!job) return badUsage("a worker needs a job");
  JobResult result = runRescueJob(*job, [] { return makeArgumentsFileSystem(); });
  print(stdout, resultText(result));
  std::fflush(stdout);
  // The result text is printed for a failed job too; the exit code only tells the two outcomes
  // apart.
  return result.rescued ? 0 : 1;
}

int runIdentifyCommand(const std::vector<std::string>& args) {
  bool json = false;
  std::vector<std::string> paths;
  bool optionsEnded = false;
  // Options may stand before or after the paths, as output starts only after this loop. A lone "-"
  // counts as a path, and after "--" everything does: "-- --json" names a file called "--json".
  for (const std::string& arg : args) {
    if (!optionsEnded && arg == "--json") {
      json = true;
    } else if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      return badUsage("unknown option '" + arg + "'");
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.empty()) return badUsage("no file or folder to identify");
  for (const Identification& result : identifyPaths(paths)) {
    print(stdout, json ? identificationJson(result) : identificationLine(result));
  }
  // Buffered output may fail only when flushed, which gives 1. An unknown or ambiguous input still
  // gives 0.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

int runRescueCommand(const std::vector<std::string>& args) {
  RescueCommandLine line;
  // Only a usage error is turned into a message here; any other exception passes on to the caller.
  try {
    line = parseRescueCommandLine(args);
  } catch (const RescueUsageError& error) {
    return badUsage(error.what());
  }
  PlanOptions options;
  options.out = line.out;
  options.as = line.as;
  options.codePage = line.codePage;
  std::vector<PlannedInput> plan = planRescue(line.paths, identifyPaths(line.paths), options);

  // Where no worker can be started, the jobs run here, one after another.
  const bool inWorkers = workersCanStart();
  // With workers, a --jobs of 4 gives 4, and zero or less gives the processor count; without them
  // even 4 becomes 1.
  const int jobs = !inWorkers ? 1 : line.jobs > 0 ? line.jobs : processorCount();
  std::unique_ptr<JobRunner> runner =
      inWorkers ? makeWorkerRunner()
                : makeInProcessRunner([] { return makeArgumentsFileSystem(); });
  std::unique_ptr<RescueProgress> progress = makeScreenProgress(stdout, standardOutputIsTerminal());
  std::vector<RescueRow> rows = runRescue(plan, *runner, jobs, *progress);
  // Destroys the runner before the report and table are written, not at the end of the function.
  runner.reset();

  if (!line.report.empty()) {
    try {
      writeOutputFile(*makeArgumentsFileSystem(), line.report, rescueJson(rows));
    } catch (const RunEnd& end) {
      print(stderr, "gedconv: cannot write the report '" + line.report +
                        "': " + std::string(failureText(end.failure())) + "\n");
      // The rescues are already done, so their table is still shown, but the exit code is no
      // longer taken from the rows.
      print(stdout, rescueTable(rows));
      return kRescueNotAllWell;
    }
  }
  print(stdout, rescueTable(rows));
  return rescueExitCode(rows);
}

}  // namespace

// The defaults in this text are plain words, so changing one in the code means editing it here
// too.
std::string gedconvHelpText() {
  return "Usage: gedconv identify PATH... [--json]\n"
         "       gedconv rescue PATH... [--out DIR] [--from CODEPAGE] [--as FORMAT]\n"
         "                      [--jobs N] [--report FILE]\n"
         "\n"
         "Finds the old genealogy files among PATH (files, and folders searched\n"
         "through): Stirpex and Cognata card files and Arbolix file sets.\n"
         "\n"
         "identify  says for each file or set what it holds, with the evidence;\n"
         "          --json gives one JSON object per line.\n"
         "rescue    converts each card file or set as its converter does (STXGED,\n"
         "          COGGED or ARBGED) into NAME.GED, then with gedmodern into\n"
         "          NAME-utf8.ged for today's programs, under DIR (default:\n"
         "          rescued), in the inputs' own folders.\n"
         "  --from CODEPAGE  the code page of the old files' texts (default 437)\n"
         "  --as FORMAT      take unknown and ambiguous inputs to be stirpex,\n"
         "                   cognata or arbolix (else they are skipped)\n"
         "  --jobs N         rescue N inputs at once (default: one per core)\n"
         "  --report FILE    write the table of results as JSON to FILE\n"
         "\n"
         "Exit status: 0 when every input was rescued with no problems, 1 when\n"
         "any failed, was skipped or has problems, 2 for a bad command line.\n"
         "The manual page has the rest: man gedconv\n";
}

int gedconvMain(const std::vector<std::string>& args) {
  // This check must come first: the lines below take args[0] and begin() + 1, which need at least
  // one argument.
  if (args.empty()) return badUsage("say what to do: identify or rescue");
  const std::string& command = args[0];
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help") {
    print(stdout, gedconvHelpText());
    return 0;
  }
  if (command == "--version") {
    // The version is joined to its neighbours at compile time, so the macro must be a string
    // literal.
    print(stdout, "gedconv (GEDCONV) " GEDCONV_VERSION "\n");
    return 0;
  }
  if (command == kWorkerArgument) return runWorker(rest);
  if (command == "rescue") return runRescueCommand(rest);
  if (command == "identify") return runIdentifyCommand(rest);
  return badUsage("unknown command '" + command + "'");
}

}  // namespace gedconv
