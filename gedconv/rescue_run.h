// Runs a plan's jobs, several at once, and tells the progress as it goes:
// on a terminal one line that counts up, else a plain line per input.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "gedconv/rescue_plan.h"
#include "gedconv/rescue_report.h"
#include "platform/file_system.h"

namespace gedconv {

// Where jobs run.
class JobRunner {
 public:
  virtual ~JobRunner() = default;
  // Starts the job of the plan's input `index`.
  virtual void start(size_t index, const RescueJob& job) = 0;
  // Waits for one started job to end: its index and result.
  virtual std::pair<size_t, JobResult> waitForOne() = 0;
};

// Each job in a worker process of its own (platform/workers.h): a job that
// crashes or runs out of memory takes only itself down, and each has the
// converters' bounded memory to itself.
std::unique_ptr<JobRunner> makeWorkerRunner();

// The jobs in this process, one after the other (waitForOne runs the
// oldest), their files from `makeFileSystem`.
std::unique_ptr<JobRunner> makeInProcessRunner(
    std::function<std::unique_ptr<FileSystem>()> makeFileSystem);

// What the rescue tells while it runs.
class RescueProgress {
 public:
  virtual ~RescueProgress() = default;
  // `path` has been started; `done` of `all` inputs have ended, with
  // `persons` persons rescued.
  virtual void started(const std::string& path, int done, int all, int64_t persons) = 0;
  virtual void ended(const RescueRow& row, int done, int all, int64_t persons) = 0;
  // The end of the run: the progress line, if any, is cleared.
  virtual void finished() = 0;
};

// The progress on `out`: on a terminal one line that counts up (the inputs
// ended of all, the persons so far, the file at hand); otherwise a line per
// input that has ended, with what became of it.
std::unique_ptr<RescueProgress> makeScreenProgress(std::FILE* out, bool terminal);

// Runs the jobs of `plan`, at most `jobs` at once, in the plan's order, on
// `runner`, making the output folders as needed. Returns a row per input,
// in the plan's order.
std::vector<RescueRow> runRescue(const std::vector<PlannedInput>& plan, JobRunner& runner, int jobs,
                                 RescueProgress& progress);

}  // namespace gedconv
