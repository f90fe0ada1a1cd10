/*
 * Runs a conversion on in-memory files and a scripted console, both wrapped so that they draw on
 * one work budget, then gathers what it left behind and has it judged. The first broken promise
 * prints a report and aborts; a return means that none was found.
 */
#include "tools/fuzz/conversion_check.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/testing/clean_end.h"
#include "platform/testing/memory_file_system.h"
#include "platform/testing/scripted_console.h"
#include "tools/fuzz/work_budget.h"

namespace gedconv {

namespace {

[[noreturn]] void finding(const FuzzedConversion& run, const std::string& what,
                          const std::string& screen) {
  // Of a 1000-byte screen the last 600 bytes are printed, from byte 400 on; a shorter one is
  // printed whole.
  const size_t tail = screen.size() > 600 ? screen.size() - 600 : 0;
  std::fprintf(stderr, "%s: %s\n--- end of the screen ---\n%s\n---\n", run.what, what.c_str(),
               screen.substr(tail).c_str());
  std::abort();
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

  // Comes before the other promises, so a changed input is reported as such whatever else went
  // wrong.
  for (const auto& [path, bytes] : run.inputs) {
    if (files.file(path) != bytes) finding(run, "the input " + path + " was changed", screen);
  }

  ConversionResult result;
  result.exitCode = exitCode;
  result.screen = screen;
  result.gedcom = files.file(run.gedcomPath);
  result.files = files.paths();
  result.openOutputs = files.openOutputs();
  std::vector<std::string> inputs;
  for (const auto& [path, bytes] : run.inputs) inputs.push_back(path);
  std::string broken = test::brokenPromise(result, inputs, run.gedcomPath, run.flavour);
  if (!broken.empty()) finding(run, broken, screen);
}

}  // namespace gedconv
