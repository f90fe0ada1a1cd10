// speed_bench --gedmodern: gedmodern against the least its job can cost.
// Each converter's largest benchmark input is converted once; gedmodern
// then turns that GEDCOM file into UTF-8, side by side in interleaved pairs
// with gedmodern_floor (read, iconv, write, fsync, rename), each through
// peak_run. Last, a file of 1 GiB made of the largest Cognata file's
// records is converted under a limit of 32 MiB on the address space, to
// show that the memory does not grow with the input.
#include "tools/speed_bench/gedmodern_bench.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/program_command.h"
#include "tools/bench_inputs/bench_inputs.h"
#include "tools/speed_bench/measured_run.h"

namespace fs = std::filesystem;

namespace gedconv {

namespace {

constexpr int64_t kBigBytes = int64_t{1} << 30;
constexpr int kBigLimitKiB = 32 * 1024;

const char* converterName(BenchProgram program) {
  switch (program) {
    case BenchProgram::kStxged:
      return "stxged";
    case BenchProgram::kCogged:
      return "cogged";
    case BenchProgram::kArbged:
      break;
  }
  return "arbged";
}

// The GEDCOM file the converter of `input` makes of it, as IN.GED.
bool convertWithConverter(const fs::path& folder, const BenchInput& input) {
  for (const auto& [name, bytes] : input.files) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  const fs::path answers = folder / "ANSWERS";
  {
    std::ofstream out(answers, std::ios::binary);
    for (const std::string& answer : input.answers) out << answer << '\n';
  }
  MeasuredRun run =
      measuredRun(folder, test::programCommand(converterName(input.program)), answers);
  std::error_code failed;
  fs::rename(folder / "OUT.GED", folder / "IN.GED", failed);
  return run.exitCode == 0 && !failed;
}

// IN.GED's records over and over up to `bytes`, between one header and one
// trailer, as BIG.GED.
void writeBigFile(const fs::path& folder, int64_t bytes) {
  std::ifstream in(folder / "IN.GED", std::ios::binary);
  std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string header = "0 HEAD\r\n";
  const std::string trailer = "0 TRLR\r\n";
  const std::string body = file.substr(header.size(), file.size() - header.size() - trailer.size());
  std::ofstream out(folder / "BIG.GED", std::ios::binary);
  out << header;
  for (int64_t written = 0; written < bytes; written += static_cast<int64_t>(body.size())) {
    out << body;
  }
  out << trailer;
}

void printRow(const std::string& label, int pairs, uintmax_t inBytes, uintmax_t outBytes,
              double program, double floor, double ratio, long peakKiB, int exitCode) {
  std::printf("%-56s %5d %10ju %10ju %8.4fs %8.4fs %6.2f %8.1f%s\n", label.c_str(), pairs, inBytes,
              outBytes, program, floor, ratio, peakKiB / 1024.0, exitCode == 0 ? "" : "  (exit 1)");
  std::fflush(stdout);
}

}  // namespace

int benchGedmodern(int pairs) {
  std::string pattern = (fs::temp_directory_path() / "gedmodern-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path folder = pattern;
  const std::vector<std::string> program = test::programCommand("gedmodern", {"IN.GED", "NEW.GED"});
  const std::vector<std::string> floor = {GEDMODERN_FLOOR_PATH, "IN.GED", "FLOOR.GED"};
  std::printf("%-56s %5s %10s %10s %9s %9s %6s %8s\n", "gedmodern on the output of", "pairs",
              "in bytes", "out bytes", "program", "floor", "ratio", "peak MB");
  bool allDone = true;
  std::vector<BenchInput> inputs = largestInputs();
  for (const BenchInput& input : inputs) {
    if (!convertWithConverter(folder, input)) {
      std::fprintf(stderr, "speed_bench: the converter failed on %s\n", input.label.c_str());
      return 1;
    }
    // One run first: the files in the page cache for both.
    measuredRun(folder, program);
    measuredRun(folder, floor);
    std::vector<double> programTimes, floorTimes, ratios;
    long peakKiB = 0;
    int exitCode = 0;
    for (int i = 0; i < pairs; ++i) {
      const MeasuredRun mine = measuredRun(folder, program);
      const MeasuredRun least = measuredRun(folder, floor);
      if (mine.exitCode != 0 || least.exitCode != 0) allDone = false;
      exitCode = std::max(exitCode, mine.exitCode);
      programTimes.push_back(mine.seconds);
      floorTimes.push_back(least.seconds);
      ratios.push_back(mine.seconds / least.seconds);
      peakKiB = std::max(peakKiB, mine.peakKiB);
    }
    printRow(input.label, pairs, fs::file_size(folder / "IN.GED"),
             fs::file_size(folder / "NEW.GED"), median(programTimes), median(floorTimes),
             median(ratios), peakKiB, exitCode);
  }

  // The largest Cognata output's records repeated up to 1 GiB.
  const auto cognata = std::find_if(inputs.begin(), inputs.end(), [](const BenchInput& input) {
    return input.program == BenchProgram::kCogged;
  });
  if (cognata != inputs.end() && convertWithConverter(folder, *cognata)) {
    writeBigFile(folder, kBigBytes);
    std::vector<std::string> limited = {
        "/bin/sh", "-c", "ulimit -v " + std::to_string(kBigLimitKiB) + " && exec \"$@\"", "sh"};
    std::vector<std::string> big = test::programCommand("gedmodern", {"BIG.GED", "NEW.GED"});
    limited.insert(limited.end(), big.begin(), big.end());
    const MeasuredRun mine = measuredRun(folder, limited);
    const MeasuredRun least = measuredRun(folder, {GEDMODERN_FLOOR_PATH, "BIG.GED", "FLOOR.GED"});
    if (mine.exitCode != 0) allDone = false;
    printRow("1 GiB of COGGED records, under a 32 MiB limit", 1, fs::file_size(folder / "BIG.GED"),
             mine.exitCode == 0 ? fs::file_size(folder / "NEW.GED") : 0, mine.seconds,
             least.seconds, mine.seconds / least.seconds, mine.peakKiB, mine.exitCode);
  }
  fs::remove_all(folder);
  if (!allDone) {
    std::fprintf(stderr, "speed_bench: a run of gedmodern or of its floor failed\n");
    return 1;
  }
  return 0;
}

}  // namespace gedconv
