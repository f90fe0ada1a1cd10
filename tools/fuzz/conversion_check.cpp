#include "tools/fuzz/conversion_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/testing/memory_file_system.h"
#include "platform/testing/scripted_console.h"
#include "tools/fuzz/work_budget.h"

namespace gedconv {

namespace {

[[noreturn]] void finding(const FuzzedConversion& run, const std::string& what,
                          const std::string& screen) {
  const size_t tail = screen.size() > 600 ? screen.size() - 600 : 0;
  std::fprintf(stderr, "%s: %s\n--- end of the screen ---\n%s\n---\n", run.what, what.c_str(),
               screen.substr(tail).c_str());
  std::abort();
}

bool endsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void runAndCheck(const FuzzedConversion& run) {
  MemoryFileSystem files;
  for (const auto& [path, bytes] : run.inputs) files.addFile(path, bytes);
  ScriptedConsole console(run.answers);
  WorkBudget budget(budgetFor(run.inputSize), run.what);
  BudgetedConsole budgetedConsole(console, budget);
  BudgetedFileSystem budgetedFiles(files, budget);

  const int exitCode = run.convert(budgetedConsole, budgetedFiles);
  const std::string& screen = console.transcript();

  for (const auto& [path, bytes] : run.inputs) {
    if (files.file(path) != bytes) finding(run, "the input " + path + " was changed", screen);
  }
  if (files.openOutputs() != 0) finding(run, "an output file was neither completed nor removed", screen);

  std::vector<std::string> expected;
  for (const auto& [path, bytes] : run.inputs) expected.push_back(path);
  if (exitCode == 0) {
    std::optional<std::string> gedcom = files.file(run.gedcomPath);
    if (!gedcom) finding(run, "exit code 0 without a GEDCOM file", screen);
    std::string error = test::gedcomFormatError(*gedcom, run.flavour);
    if (!error.empty()) finding(run, "the GEDCOM file breaks the format: " + error, screen);
    if (!endsWith(screen, "FINISHED\n")) finding(run, "exit code 0 without FINISHED", screen);
    expected.push_back(run.gedcomPath);
    std::sort(expected.begin(), expected.end());
  } else if (exitCode == 1) {
    if (files.file(run.gedcomPath)) finding(run, "a GEDCOM file after exit code 1", screen);
    const bool reported =
        endsWith(screen, "\nHit any key to return to system\n") ||
        endsWith(screen, "\nthe author of this program, together with a description of the problem.\n");
    if (!reported) finding(run, "exit code 1 without a report", screen);
  } else {
    finding(run, "exit code " + std::to_string(exitCode), screen);
  }
  if (files.paths() != expected) finding(run, "files other than the inputs and the GEDCOM file", screen);
}

}  // namespace gedconv
