// Builds an Arbolix file set at the program's limits (4000 persons, 1500
// marriages, 8000 parent/child pairs), then runs ARBGED on it and, beside
// that, reads the same four files once, each in a child process of its own,
// and reports the wall time and the peak resident memory of both.
//
// Usage: arbolix_bench [runs]        (default 5 runs; the best time is shown)
//        arbolix_bench --write DIR   (only writes the file set into DIR, for profiling)
//        arbolix_bench --convert     (converts the set in the current folder to OUT.GED)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "arbged/run_arbged.h"
#include "arbged/testing/arbolix_encoder.h"
#include "platform/console.h"
#include "platform/system.h"
#include "platform/testing/scratch_folder.h"
#include "platform/testing/scripted_console.h"
#include "tools/bench_inputs/bench_inputs.h"

namespace fs = std::filesystem;
using namespace gedconv;

namespace {

constexpr int kPersons = 4000;
constexpr int kMarriages = 1500;

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void writeSet(const fs::path& folder) {
  ArbolixFiles files = arbolixLimitSet();
  fs::create_directories(folder);
  writeFile(folder / "PERSFILE", files.persfile);
  writeFile(folder / "MARRFILE", files.marrfile);
  writeFile(folder / "MINDEX", files.mindex);
  writeFile(folder / "PCINDEX", files.pcindex);
}

// A console that answers from a script and throws the screen away.
class SilentConsole : public Console {
 public:
  explicit SilentConsole(std::string input) : script_(std::move(input)) {}
  void clearScreen() override {}
  void write(std::string_view) override {}
  std::optional<std::string> readLine() override { return script_.readLine(); }
  void pause(int) override {}
  void waitForKey() override {}

 private:
  ScriptedConsole script_;
};

int convertHere() {
  SilentConsole console("Y\n\nOUT.GED\n");
  auto fileSystem = makeSystemFileSystem();
  return runArbged(console, *fileSystem);
}

int readHere() {
  size_t total = 0;
  for (const char* name : {"MARRFILE", "MINDEX", "PCINDEX", "PERSFILE"}) {
    std::ifstream in(name, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    total += bytes.size();
  }
  return total > 0 ? 0 : 1;
}

struct Measure {
  double seconds;
  long peakKiB;
};

// Runs this program again as `mode` in `folder`; its time and peak memory.
Measure measure(const char* self, const char* mode, const fs::path& folder) {
  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(2);
    execl(self, self, mode, static_cast<char*>(nullptr));
    _exit(3);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed with status %d\n", mode, status);
    std::exit(1);
  }
  return {seconds, usage.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--convert") return convertHere();
  if (argc == 2 && std::string(argv[1]) == "--read") return readHere();
  if (argc == 3 && std::string(argv[1]) == "--write") {
    writeSet(argv[2]);
    return 0;
  }
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

  const gedconv::test::ScratchFolder scratch;
  const fs::path& folder = scratch.path();
  writeSet(folder);

  std::string self = fs::read_symlink("/proc/self/exe").string();
  Measure convert{1e9, 0};
  Measure read{1e9, 0};
  for (int i = 0; i < runs; ++i) {
    Measure c = measure(self.c_str(), "--convert", folder);
    Measure r = measure(self.c_str(), "--read", folder);
    convert = {std::min(convert.seconds, c.seconds), std::max(convert.peakKiB, c.peakKiB)};
    read = {std::min(read.seconds, r.seconds), std::max(read.peakKiB, r.peakKiB)};
  }
  uintmax_t gedcomBytes = fs::file_size(folder / "OUT.GED");
  std::printf("Arbolix set: %d persons, %d marriages, 8000 pairs; GEDCOM %ju bytes\n", kPersons,
              kMarriages, gedcomBytes);
  std::printf("convert: %8.4f s  peak %6ld KiB   (best of %d runs)\n", convert.seconds,
              convert.peakKiB, runs);
  std::printf("read:    %8.4f s  peak %6ld KiB\n", read.seconds, read.peakKiB);
  return 0;
}
