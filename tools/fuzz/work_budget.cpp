/*
 * Meters a run by wrapping its console, its file system and the files that opens. Each metered
 * call first charges the one shared WorkBudget and then forwards to the wrapped object, so the
 * call that breaks the limit aborts before it takes effect. File wrappers own the file they wrap
 * but only borrow the budget.
 */
#include "tools/fuzz/work_budget.h"

#include <cstdio>
#include <cstdlib>
#include <span>

namespace gedconv {

namespace {

// A read call costs as much as this many bytes, so that a run that re-reads
// the same block over and over is charged for it.
constexpr int64_t kReadCallCost = 64;

class BudgetedInput : public InputFile {
 public:
  BudgetedInput(std::unique_ptr<InputFile> inner, WorkBudget& budget)
      : inner_(std::move(inner)), budget_(budget) {}
  int64_t length() override {
    budget_.spend(1);
    return inner_->length();
  }
  void readAt(int64_t offset, std::span<uint8_t> out) override {
    // The division rounds down: a 512-byte read costs 64 + 8 = 72 units, one under 64 bytes just
    // the 64.
    budget_.spend(kReadCallCost + static_cast<int64_t>(out.size()) / 64);
    inner_->readAt(offset, out);
  }

 private:
  std::unique_ptr<InputFile> inner_;
  WorkBudget& budget_;
};

class BudgetedOutput : public OutputFile {
 public:
  BudgetedOutput(std::unique_ptr<OutputFile> inner, WorkBudget& budget)
      : inner_(std::move(inner)), budget_(budget) {}
  void write(std::string_view bytes) override {
    budget_.spend(static_cast<int64_t>(bytes.size()));
    inner_->write(bytes);
  }
  size_t chunkSize() const override { return inner_->chunkSize(); }
  void commit() override { inner_->commit(); }

 private:
  std::unique_ptr<OutputFile> inner_;
  WorkBudget& budget_;
};

}  // namespace

WorkBudget::WorkBudget(int64_t limit, std::string what) : limit_(limit), what_(std::move(what)) {}

void WorkBudget::spend(int64_t units) {
  spent_ += units;
  // Spending exactly the limit is still allowed; one unit more aborts.
  if (spent_ > limit_) {
    std::fprintf(stderr, "%s: the run did more than %lld units of work; taken for a hang\n",
                 what_.c_str(), static_cast<long long>(limit_));
    std::abort();
  }
}

int64_t budgetFor(size_t inputSize) {
  const int64_t size = static_cast<int64_t>(inputSize);
  // An empty input still gets 2^24 units. For 16384 bytes the square term alone is 2^32, which is
  // why the size is widened to 64 bits before multiplying.
  return (int64_t{1} << 24) + 4096 * size + 16 * size * size;
}

void BudgetedConsole::clearScreen() {
  budget_.spend(1);
  inner_.clearScreen();
}

void BudgetedConsole::write(std::string_view bytes) {
  budget_.spend(static_cast<int64_t>(bytes.size()));
  inner_.write(bytes);
}

std::optional<std::string> BudgetedConsole::readLine() {
  budget_.spend(1);
  return inner_.readLine();
}

void BudgetedConsole::pause(int seconds) {
  budget_.spend(1);
  inner_.pause(seconds);
}

void BudgetedConsole::waitForKey() {
  budget_.spend(1);
  inner_.waitForKey();
}

std::unique_ptr<InputFile> BudgetedFileSystem::openInput(std::string_view dosName) {
  budget_.spend(1);
  return std::make_unique<BudgetedInput>(inner_.openInput(dosName), budget_);
}

std::unique_ptr<InputFile> BudgetedFileSystem::openInputIfPresent(std::string_view dosName) {
  budget_.spend(1);
  std::unique_ptr<InputFile> file = inner_.openInputIfPresent(dosName);
  // An absent file must stay null: a wrapper around null would look like an opened file to the
  // caller and crash on its first read.
  if (!file) return nullptr;
  return std::make_unique<BudgetedInput>(std::move(file), budget_);
}

std::unique_ptr<OutputFile> BudgetedFileSystem::createOutput(std::string_view dosName) {
  budget_.spend(1);
  return std::make_unique<BudgetedOutput>(inner_.createOutput(dosName), budget_);
}

}  // namespace gedconv
