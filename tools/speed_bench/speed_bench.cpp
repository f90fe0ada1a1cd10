// Shows how far each converter is from the floor: for every input it runs
// the real program (its screen to /dev/null, the answers on standard input)
// and the minimal C program speed_floor, each through peak_run, which reads the same input files
// once and writes as many bytes as the GEDCOM file holds with the same fsync
// and rename, in interleaved pairs. It prints the median time of each, the
// median of the pairs' ratios and the program's peak resident memory.
//
// Usage: speed_bench [pairs] [--no-sparse]   (default 21 pairs)
// The programs are the ones this build made, or those the GEDCONV_PROGRAM_*
// settings name (see platform/testing/program_command.h).
//        speed_bench --write DIR             (writes the inputs only)
//        speed_bench --gedmodern [pairs]     (gedmodern, see gedmodern_bench.h)
// --no-sparse leaves out the two card files of 2 GiB (mostly holes), which
// take a few seconds a run and are measured with 3 pairs only. --write puts
// each input but those two into a folder of DIR of its own, with the
// answers in ANSWERS and the program's name in PROGRAM, for comparing the
// outputs of two builds (tools/compare_outputs.py).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/program_command.h"
#include "tools/bench_inputs/bench_inputs.h"
#include "tools/speed_bench/gedmodern_bench.h"
#include "tools/speed_bench/measured_run.h"

namespace fs = std::filesystem;
using gedconv::BenchInput;
using gedconv::BenchProgram;
using gedconv::MeasuredRun;
using gedconv::median;

namespace {

constexpr int64_t kSparseLength = int64_t{2} << 30;
constexpr int kSparsePairs = 3;

struct Row {
  BenchInput input;
  int64_t sparseLength = 0;  // the first file grown to this length with a hole
};

std::vector<Row> rows(bool sparse) {
  std::vector<Row> all;
  for (BenchInput& input : gedconv::largestInputs()) all.push_back({std::move(input)});
  for (BenchInput& input : gedconv::worstCaseInputs()) all.push_back({std::move(input)});
  if (sparse) {
    // A Cognata file of nothing but zero bytes, and the largest Stirpex file
    // followed by zero bytes up to 2 GiB: every card of both is read.
    all.push_back({{"COGGED: 2 GiB of zero bytes, sparse",
                    BenchProgram::kCogged,
                    {{"IN.CRD", ""}},
                    gedconv::benchAnswers(BenchProgram::kCogged)},
                   kSparseLength});
    all.push_back({{"STXGED: the largest file grown to 2 GiB, sparse",
                    BenchProgram::kStxged,
                    {{"IN.CRD", gedconv::largestStirpexFile()}},
                    gedconv::benchAnswers(BenchProgram::kStxged)},
                   kSparseLength});
  }
  return all;
}

const char* programName(BenchProgram program) {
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

int writeInputs(const fs::path& into) {
  int n = 0;
  for (const Row& row : rows(false)) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d", ++n);
    const fs::path folder = into / name;
    fs::create_directories(folder);
    for (const auto& [file, bytes] : row.input.files)
      std::ofstream(folder / file, std::ios::binary) << bytes;
    std::ofstream answers(folder / "ANSWERS", std::ios::binary);
    for (const std::string& answer : row.input.answers) answers << answer << '\n';
    std::ofstream(folder / "PROGRAM", std::ios::binary) << programName(row.input.program) << '\n';
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) return writeInputs(argv[2]);
  if (argc >= 2 && std::strcmp(argv[1], "--gedmodern") == 0) {
    return gedconv::benchGedmodern(argc >= 3 ? std::max(1, std::atoi(argv[2])) : 21);
  }
  int pairs = 21;
  bool sparse = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-sparse") == 0) {
      sparse = false;
    } else {
      pairs = std::max(1, std::atoi(argv[i]));
    }
  }
  std::string pattern = (fs::temp_directory_path() / "speed-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path folder = pattern;

  std::printf("%-56s %5s %10s %10s %9s %9s %6s %8s\n", "input", "pairs", "in bytes", "out bytes",
              "program", "floor", "ratio", "peak MB");
  bool allSame = true;
  for (const Row& row : rows(sparse)) {
    const BenchInput& input = row.input;
    std::vector<std::string> floorArgs = {FLOOR_PATH, "FLOOR.GED", ""};
    uintmax_t inBytes = 0;
    for (const auto& [name, bytes] : input.files) {
      std::ofstream(folder / name, std::ios::binary) << bytes;
      floorArgs.push_back(name);
    }
    if (row.sparseLength > 0) fs::resize_file(folder / input.files.front().first, row.sparseLength);
    for (const auto& [name, bytes] : input.files) inBytes += fs::file_size(folder / name);
    const fs::path answers = folder / "ANSWERS";
    {
      std::ofstream out(answers, std::ios::binary);
      for (const std::string& answer : input.answers) out << answer << '\n';
    }
    const std::vector<std::string> programArgs =
        gedconv::test::programCommand(programName(input.program));

    // One run first: the output size for the floor, the exit code to hold
    // to, and the files in the page cache for both.
    const MeasuredRun first = gedconv::measuredRun(folder, programArgs, answers);
    const uintmax_t outBytes =
        fs::exists(folder / "OUT.GED") ? fs::file_size(folder / "OUT.GED") : 0;
    floorArgs[2] = std::to_string(outBytes);
    gedconv::measuredRun(folder, floorArgs, "/dev/null");

    const int count = row.sparseLength > 0 ? std::min(pairs, kSparsePairs) : pairs;
    std::vector<double> programTimes, floorTimes, ratios;
    long peakKiB = first.peakKiB;
    for (int i = 0; i < count; ++i) {
      const MeasuredRun program = gedconv::measuredRun(folder, programArgs, answers);
      const MeasuredRun floor = gedconv::measuredRun(folder, floorArgs, "/dev/null");
      if (program.exitCode != first.exitCode || floor.exitCode != 0) allSame = false;
      programTimes.push_back(program.seconds);
      floorTimes.push_back(floor.seconds);
      ratios.push_back(program.seconds / floor.seconds);
      peakKiB = std::max(peakKiB, program.peakKiB);
    }
    std::printf("%-56s %5d %10ju %10ju %8.4fs %8.4fs %6.2f %8.1f%s\n", input.label.c_str(), count,
                inBytes, outBytes, median(programTimes), median(floorTimes), median(ratios),
                peakKiB / 1024.0, first.exitCode == 0 ? "" : "  (exit 1)");
    std::fflush(stdout);
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path(), ignored);
  }
  fs::remove_all(folder);
  if (!allSame) {
    std::fprintf(stderr, "speed_bench: a run ended differently from the first run of its input\n");
    return 1;
  }
  return 0;
}
