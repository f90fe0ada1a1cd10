// A bound on the work of one fuzzed run, and a console and file system that
// charge what the run does against it: bytes sent to the screen, lines read,
// reads and lengths of input files, bytes written to the output. A run that
// spends its budget is taken for a hang and ends the process with a report.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/file_system.h"

namespace gedconv {

class WorkBudget {
 public:
  // `limit` units of work; `what` names the run in the report.
  WorkBudget(int64_t limit, std::string what);
  // Charges `units`; past the limit, reports and aborts.
  void spend(int64_t units);
  int64_t spent() const { return spent_; }

 private:
  int64_t limit_;
  int64_t spent_ = 0;
  std::string what_;
};

// The budget of a run over `inputSize` bytes. A card file's continuation
// chains let each person's notes run over the whole file, so the fair work
// grows with the square of the size; the bound allows for that generously.
int64_t budgetFor(size_t inputSize);

// Passes everything to `inner`, charging each byte written and each line
// read. `inner` and `budget` must outlive it.
class BudgetedConsole : public Console {
 public:
  BudgetedConsole(Console& inner, WorkBudget& budget) : inner_(inner), budget_(budget) {}
  void clearScreen() override;
  void write(std::string_view bytes) override;
  std::optional<std::string> readLine() override;
  void pause(int seconds) override;
  void waitForKey() override;

 private:
  Console& inner_;
  WorkBudget& budget_;
};

// Passes everything to `inner`; the files it opens charge each read (by
// call and by byte), each length and each byte written. `inner` and
// `budget` must outlive it and every file it opens.
class BudgetedFileSystem : public FileSystem {
 public:
  BudgetedFileSystem(FileSystem& inner, WorkBudget& budget) : inner_(inner), budget_(budget) {}
  std::unique_ptr<InputFile> openInput(std::string_view dosName) override;
  std::unique_ptr<InputFile> openInputIfPresent(std::string_view dosName) override;
  std::unique_ptr<OutputFile> createOutput(std::string_view dosName) override;
  bool isInput(std::string_view dosName) override { return inner_.isInput(dosName); }

 private:
  FileSystem& inner_;
  WorkBudget& budget_;
};

}  // namespace gedconv
