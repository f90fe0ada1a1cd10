// Writes 1,000 inputs of the sizes families have (400 Stirpex and 400
// Cognata card files, 200 Arbolix sets, of 40 to 600 persons each) in
// folders of a tree, rescues them with gedconv, each time into a new
// output folder, with --jobs 1 and with more jobs, and reports the times,
// the speed-up over one job, the machine's load before each run, and the
// peak memory of the largest process (gedconv or a worker).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/process.h"
#include "platform/testing/program_command.h"
#include "tests/testing/sample_inputs.h"

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void writeInputs(const fs::path& in) {
  std::mt19937 random(1000);
  auto between = [&](int low, int high) {
    return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
  };
  for (int i = 0; i < 1000; ++i) {
    const fs::path folder =
        in / ("box" + std::to_string(i % 10)) / ("disk" + std::to_string(i % 7));
    const std::string name = "FAMILY" + std::to_string(i);
    if (i % 5 == 4) {
      const gedconv::ArbolixFiles set = gedconv::test::arbolixSetOf(between(14, 200));
      writeFile(folder / name / "PERSFILE", set.persfile);
      writeFile(folder / name / "MARRFILE", set.marrfile);
      writeFile(folder / name / "MINDEX", set.mindex);
      writeFile(folder / name / "PCINDEX", set.pcindex);
    } else {
      const bool stirpex = i % 5 < 2;
      // Cognata's tables hold 1999 marriages.
      writeFile(folder / (name + ".CRD"),
                gedconv::test::cardFileOf(stirpex, between(20, 280), between(0, 40)));
    }
  }
}

std::string load() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

double rescue(const fs::path& folder, int jobs, int run) {
  const std::string out = "out-" + std::to_string(jobs) + "-" + std::to_string(run);
  const auto start = std::chrono::steady_clock::now();
  gedconv::test::ProcessResult result = gedconv::test::runProcess(
      gedconv::test::programCommand("gedconv",
                                    {"rescue", "in", "--out", out, "--jobs", std::to_string(jobs)}),
      folder);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (result.exitCode != 0) {
    std::fprintf(stderr, "gedconv rescue ended with %d:\n%s%s\n", result.exitCode,
                 result.out.c_str(), result.err.c_str());
    std::exit(1);
  }
  fs::remove_all(folder / out);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> jobs;
  fs::path folder;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--keep" && i + 1 < argc) {
      folder = argv[++i];
      keep = true;
    } else {
      jobs.push_back(std::atoi(arg.c_str()));
    }
  }
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  if (jobs.empty()) jobs = {cores};
  if (folder.empty())
    folder = fs::temp_directory_path() / ("rescue_bench." + std::to_string(getpid()));
  if (!fs::exists(folder / "in")) writeInputs(folder / "in");

  std::printf("1000 inputs in %s; %d cores\n", (folder / "in").c_str(), cores);
  // The best of three runs each, one job first.
  std::vector<int> all = {1};
  all.insert(all.end(), jobs.begin(), jobs.end());
  double oneJob = 0;
  for (int n : all) {
    double best = 0;
    for (int run = 0; run < 3; ++run) {
      std::string before = load();
      double seconds = rescue(folder, n, run);
      std::printf("  --jobs %-3d run %d: %6.2f s   (load before: %s)\n", n, run + 1, seconds,
                  before.c_str());
      if (run == 0 || seconds < best) best = seconds;
    }
    if (n == 1) oneJob = best;
    std::printf("--jobs %-3d best %6.2f s, %5.2f x one job (%.2f x per job)\n", n, best,
                oneJob / best, oneJob / best / n);
  }
  // The largest process of all the runs: gedconv or one of its workers
  // (every descendant waited for counts).
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  std::printf("peak memory of one process: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024);
  if (!keep) fs::remove_all(folder);
  return 0;
}
