// Times the converters on inputs built to be slow: every card holding as
// many spouse slots as its size allows, a continuation chain through every
// card of the file, 4000 persons with 8 marriages each, and a PCINDEX of
// 100000 pairs. Each input is written to a scratch folder and converted in
// this process on the host file system, the screen thrown away; the best of
// several runs is shown with the input and output sizes and the exit code.
//
// Usage: worst_case_bench [runs]   (default 3)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "arbged/run_arbged.h"
#include "cardconv/testing/card_programs.h"
#include "platform/console.h"
#include "platform/system.h"
#include "platform/testing/quiet_console.h"
#include "platform/testing/scratch_folder.h"
#include "tools/bench_inputs/bench_inputs.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

int convert(gedconv::BenchProgram program, gedconv::Console& console, gedconv::FileSystem& files) {
  switch (program) {
    case gedconv::BenchProgram::kStxged:
      return runCardProgram(gedconv::stirpexVariant(), console, files);
    case gedconv::BenchProgram::kCogged:
      return runCardProgram(gedconv::cognataVariant(), console, files);
    case gedconv::BenchProgram::kArbged:
      break;
  }
  return runArbged(console, files);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const gedconv::test::ScratchFolder scratch;
  const fs::path& folder = scratch.path();
  const fs::path previous = fs::current_path();

  std::printf("%-62s %10s %10s %5s %9s\n", "input", "in bytes", "out bytes", "exit", "seconds");
  for (const gedconv::BenchInput& worst : gedconv::worstCaseInputs()) {
    for (const auto& [name, bytes] : worst.files)
      std::ofstream(folder / name, std::ios::binary) << bytes;
    uintmax_t inBytes = 0;
    for (const auto& [name, bytes] : worst.files) inBytes += bytes.size();
    double best = 1e9;
    int exitCode = -1;
    fs::current_path(folder);
    for (int run = 0; run < runs; ++run) {
      fs::remove(folder / "OUT.GED");
      gedconv::QuietConsole console(worst.answers);
      auto fileSystem = gedconv::makeSystemFileSystem();
      const Clock::time_point start = Clock::now();
      exitCode = convert(worst.program, console, *fileSystem);
      best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    fs::current_path(previous);
    std::error_code none;
    const uintmax_t outBytes =
        fs::exists(folder / "OUT.GED") ? fs::file_size(folder / "OUT.GED") : 0;
    std::printf("%-62s %10ju %10ju %5d %9.3f\n", worst.label.c_str(), inBytes, outBytes, exitCode,
                best);
    std::fflush(stdout);
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path(), none);
  }
  return 0;
}
