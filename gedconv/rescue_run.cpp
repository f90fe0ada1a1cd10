/*
 * Turns a plan into report rows. runRescue makes a row per input first, hands each job to a
 * JobRunner under the input's index in the plan, and completes the row when waitForOne gives that
 * index back. Jobs may end in another order than they began, so the index is what ties a result to
 * its row. One runner uses worker processes; the other only queues in start and does the work
 * inside waitForOne.
 */
#include "gedconv/rescue_run.h"

#include <deque>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <system_error>

#include "gedconv/rescue_worker.h"
#include "platform/workers.h"

namespace gedconv {

namespace {

class WorkerRunner : public JobRunner {
 public:
  void start(size_t index, const RescueJob& job) override {
    // If the worker cannot be started and workers_.start throws, no entry is made in the map.
    indexOf_[workers_.start(workerArguments(job))] = index;
  }
  std::pair<size_t, JobResult> waitForOne() override {
    WorkerEnd end = workers_.waitForOne();
    auto found = indexOf_.find(end.id);
    // The id must be one that start() stored. The index is copied out before the erase, which
    // invalidates the iterator.
    size_t index = found->second;
    indexOf_.erase(found);
    return {index, resultOfWorker(end.exitCode, end.output)};
  }

 private:
  Workers workers_;
  std::map<int, size_t> indexOf_;  // by worker id
};

class InProcessRunner : public JobRunner {
 public:
  explicit InProcessRunner(std::function<std::unique_ptr<FileSystem>()> makeFileSystem)
      : makeFileSystem_(std::move(makeFileSystem)) {}
  void start(size_t index, const RescueJob& job) override { waiting_.emplace_back(index, job); }
  std::pair<size_t, JobResult> waitForOne() override {
    // Needs a queued job, as front() of an empty deque is undefined; runRescue ensures it by
    // counting the running jobs. The pair is moved out before pop_front destroys it.
    auto [index, job] = std::move(waiting_.front());
    waiting_.pop_front();
    return {index, runRescueJob(job, makeFileSystem_)};
  }

 private:
  std::function<std::unique_ptr<FileSystem>()> makeFileSystem_;
  std::deque<std::pair<size_t, RescueJob>> waiting_;
};

// The progress line fits a terminal of 80 columns.
constexpr size_t kLineWidth = 79;

class ScreenProgress : public RescueProgress {
 public:
  ScreenProgress(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {}

  void started(const std::string& path, int done, int all, int64_t persons) override {
    if (terminal_) showLine(path, done, all, persons);
  }

  void ended(const RescueRow& row, int done, int all, int64_t persons) override {
    if (terminal_) {
      showLine(row.input, done, all, persons);
      return;
    }
    std::string line;
    if (row.status == RescueRow::Status::kRescued) {
      line = "rescued " + row.input + " ->";
      for (const std::string& output : row.outputs) line += " " + output;
    } else {
      line = (row.status == RescueRow::Status::kFailed ? "failed " : "skipped ") + row.input +
             ": " + row.message;
    }
    line += "\n";
    std::fwrite(line.data(), 1, line.size(), out_);
    // Flushed per line, so that a log can be followed while the run goes on.
    std::fflush(out_);
  }

  void finished() override {
    if (!terminal_) return;
    // Blanks out exactly the characters shown and goes back to the first column, so that whatever
    // is printed next starts on an empty line.
    const std::string clear = "\r" + std::string(shown_, ' ') + "\r";
    std::fwrite(clear.data(), 1, clear.size(), out_);
    std::fflush(out_);
  }

 private:
  void showLine(const std::string& path, int done, int all, int64_t persons) {
    std::string line = std::to_string(done) + " of " + std::to_string(all) + " done, " +
                       std::to_string(persons) + " persons  ";
    // The end of the path tells the file best.
    size_t room = line.size() < kLineWidth ? kLineWidth - line.size() : 0;
    // The numbers and words before the path take about 60 characters at the very most, so there is
    // room for the three dots. With "3 of 12 done, 4096 persons  " (28 characters) the room is 51:
    // a path of 60 loses its first 12 and shows "..." and its last 48.
    line += path.size() <= room ? path : "..." + path.substr(path.size() - room + 3);
    // Blanks over what is left of the line before: no terminal sequence is
    // needed, so any console shows it.
    const size_t length = line.size();
    // A line of 50 after one of 70 gets 20 blanks. shown_ then becomes 50, the length without the
    // blanks, since the rest of the line is already empty.
    if (length < shown_) line.append(shown_ - length, ' ');
    shown_ = length;
    line = "\r" + line;
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
  }

  std::FILE* out_;
  bool terminal_;
  size_t shown_ = 0;  // the length of the line shown
};

// The row as the plan knows it. For an input without a job it is already final: the status keeps
// its default kSkipped and the message is the reason for the skip.
RescueRow rowOf(const PlannedInput& input) {
  RescueRow row;
  row.input = input.found.path;
  row.format = input.format;
  row.persons = input.found.persons;
  row.message = input.skipped;
  return row;
}

}  // namespace

std::unique_ptr<RescueProgress> makeScreenProgress(std::FILE* out, bool terminal) {
  return std::make_unique<ScreenProgress>(out, terminal);
}

std::unique_ptr<JobRunner> makeWorkerRunner() { return std::make_unique<WorkerRunner>(); }

std::unique_ptr<JobRunner> makeInProcessRunner(
    std::function<std::unique_ptr<FileSystem>()> makeFileSystem) {
  return std::make_unique<InProcessRunner>(std::move(makeFileSystem));
}

std::vector<RescueRow> runRescue(const std::vector<PlannedInput>& plan, JobRunner& runner, int jobs,
                                 RescueProgress& progress) {
  std::vector<RescueRow> rows;
  for (const PlannedInput& input : plan) rows.push_back(rowOf(input));
  const int all = static_cast<int>(plan.size());
  int done = 0;
  int running = 0;
  int64_t persons = 0;
  // Completes the row of a job that has ended or could not be started, and reports it. The index
  // must be that of an input with a job.
  auto end = [&](size_t index, JobResult result) {
    RescueRow& row = rows[index];
    row.status = result.rescued ? RescueRow::Status::kRescued : RescueRow::Status::kFailed;
    row.message = std::move(result.message);
    // A failed job may bring no count; the one found in planning then stays.
    if (result.persons) row.persons = result.persons;
    row.families = result.families;
    row.problems = std::move(result.problems);
    if (result.rescued) {
      row.outputs = plan[index].outputs;
      persons += row.persons.value_or(0);
    }
    ++done;
    progress.ended(row, done, all, persons);
  };
  for (size_t index = 0; index < plan.size(); ++index) {
    const PlannedInput& input = plan[index];
    if (!input.job) {
      ++done;
      progress.ended(rows[index], done, all, persons);
      continue;
    }
    // Frees a place before the next start. `jobs` must be at least 1: with 0 this would wait
    // although nothing runs.
    while (running >= jobs) {
      auto [ended, result] = runner.waitForOne();
      --running;
      end(ended, std::move(result));
    }
    std::error_code error;
    // A folder that already exists is no error here. A failure costs only this input; the run goes
    // on with the next.
    std::filesystem::create_directories(std::filesystem::path(input.job->gedcom).parent_path(),
                                        error);
    if (error) {
      JobResult failed;
      failed.message = "cannot make the output folder: " + error.message();
      end(index, std::move(failed));
      continue;
    }
    progress.started(input.found.path, done, all, persons);
    try {
      runner.start(index, *input.job);
    } catch (const std::runtime_error& cannot) {
      // The job never ran, so it ends here and is not added to `running`; otherwise the last loop
      // would wait for one job too many.
      JobResult failed;
      failed.message = cannot.what();
      end(index, std::move(failed));
      continue;
    }
    ++running;
  }
  // Collects the jobs still running after the last start. Without this their rows would stay
  // marked as skipped.
  while (running > 0) {
    auto [ended, result] = runner.waitForOne();
    --running;
    end(ended, std::move(result));
  }
  progress.finished();
  return rows;
}

}  // namespace gedconv
