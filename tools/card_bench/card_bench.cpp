// Generates the largest card files the formats allow, converts each with
// the real program (a child process, its screen to /dev/null), and reports
// its time and peak memory beside the time of reading the file once and of
// writing as many bytes as the GEDCOM file holds.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cardconv/testing/card_programs.h"
#include "platform/console.h"
#include "platform/system.h"
#include "platform/testing/program_command.h"
#include "platform/testing/quiet_console.h"
#include "tools/bench_inputs/bench_inputs.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the converter inside this process, so the time leaves out process start and screen output.
// The answers name files without a folder, so the current folder is switched for the run. It must
// be put back afterwards, because `folder` may be a relative path that the caller goes on using.
double convertInProcess(const gedconv::CardVariant& variant, const fs::path& folder,
                        std::vector<std::string> answers) {
  fs::path previous = fs::current_path();
  fs::current_path(folder);
  gedconv::QuietConsole console(std::move(answers));
  auto fileSystem = gedconv::makeSystemFileSystem();
  // The clock starts after the console and file system are built, so their setup is not counted.
  Clock::time_point start = Clock::now();
  gedconv::runCardProgram(variant, console, *fileSystem);
  double seconds = secondsSince(start);
  fs::current_path(previous);
  return seconds;
}

// exitCode is -1 when the child could not be started or did not exit normally. In the first case
// the time and memory are 0 and mean nothing.
struct Measure {
  double seconds;
  long peakKilobytes;
  int exitCode;
};

// posix_spawn, not fork: a forked child would count the benchmark's own
// pages, copied at the fork, in its peak memory.
Measure convert(const std::vector<std::string>& command, const fs::path& folder,
                const std::string& answers) {
  fs::path answerFile = folder / "answers";
  // The stream is a temporary, closed at the end of this statement, so the answers are in the file
  // before the child opens it as its standard input.
  std::ofstream(answerFile, std::ios::binary) << answers;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries out these actions in the order they were added. The answer file has to be
  // opened before the change of folder, or a relative `folder` would be looked up from inside
  // itself.
  posix_spawn_file_actions_addopen(&actions, 0, answerFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // The pointers lead into the strings of `command`, which outlive the spawn. The array must end
  // with a null pointer.
  std::vector<char*> arguments;
  for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);
  Clock::time_point start = Clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return {0, 0, -1};
  }
  int status = 0;
  rusage usage{};
  // wait4 also returns the resource usage of this one child, which waitpid does not; ru_maxrss is
  // its peak resident memory, in KiB on Linux.
  wait4(child, &status, 0, &usage);
  double seconds = secondsSince(start);
  posix_spawn_file_actions_destroy(&actions);
  return {seconds, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

double readOnce(const fs::path& path) {
  Clock::time_point start = Clock::now();
  int fd = open(path.c_str(), O_RDONLY);
  std::vector<char> buffer(1 << 16);
  // The bytes are dropped, 64 KiB at a time. The loop ends on 0 at the end of the file and on -1
  // after an error, and a file that does not open is not read at all.
  while (fd >= 0 && read(fd, buffer.data(), buffer.size()) > 0) {
  }
  if (fd >= 0) close(fd);
  return secondsSince(start);
}

// Writes whole lines of 80 bytes, so the total is rounded up: 100 bytes asked for become 160
// written, and 0 gives an empty file.
double writeBytes(const fs::path& path, uintmax_t bytes) {
  Clock::time_point start = Clock::now();
  std::string line(78, 'X');
  line += "\r\n";
  std::FILE* out = std::fopen(path.c_str(), "wb");
  for (uintmax_t written = 0; out && written < bytes; written += line.size()) {
    std::fwrite(line.data(), 1, line.size(), out);
  }
  // Closing inside the timed span counts the flush of the stdio buffer too.
  if (out) std::fclose(out);
  return secondsSince(start);
}

// Runs `program` with `arguments` and waits for it; its exit code.
int spawnAndWait(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void generate(const std::string& kind, const fs::path& path) {
  // Any kind other than "stirpex" makes a Cognata file.
  std::string bytes =
      kind == "stirpex" ? gedconv::largestStirpexFile() : gedconv::largestCognataFile();
  std::ofstream(path, std::ios::binary) << bytes;
}

void report(const char* name, const char* kind, const char* program, const fs::path& folder,
            const std::vector<std::string>& answers) {
  fs::path cardFile = folder / "BIG.CRD";
  // Another process makes the file: the converter's peak memory then holds
  // no pages of this one, which stays small.
  if (spawnAndWait("/proc/self/exe", {"--generate", kind, cardFile.string()}) != 0) {
    std::printf("%s: the card file could not be made\n", name);
    return;
  }
  std::string answerText;
  for (const std::string& answer : answers) answerText += answer + "\n";
  Measure run = convert(gedconv::test::programCommand(program), folder, answerText);
  // A conversion that left no GEDCOM file counts as 0 bytes, so the report still prints, along
  // with the exit code.
  uintmax_t gedcomBytes = fs::exists(folder / "BIG.GED") ? fs::file_size(folder / "BIG.GED") : 0;
  // Removed so that the run in this process cannot find the child's output already there.
  fs::remove(folder / "BIG.GED");
  const gedconv::CardVariant& variant =
      std::string(kind) == "stirpex" ? gedconv::stirpexVariant() : gedconv::cognataVariant();
  double engine = convertInProcess(variant, folder, answers);
  double read = readOnce(cardFile);
  double write = writeBytes(folder / "WRITE.TMP", gedcomBytes);
  std::printf("%s: card file %ju bytes, GEDCOM %ju bytes, exit %d\n", name, fs::file_size(cardFile),
              gedcomBytes, run.exitCode);
  std::printf("  conversion %.3f s, peak memory %.1f MB\n", run.seconds,
              run.peakKilobytes / 1024.0);
  std::printf("  the same in process with the screen thrown away %.3f s\n", engine);
  std::printf("  reading the card file once %.3f s, writing %ju bytes %.3f s\n", read, gedcomBytes,
              write);
  fs::remove(folder / "BIG.GED");
  fs::remove(folder / "WRITE.TMP");
  fs::remove(cardFile);
}

}  // namespace

int main(int argc, char** argv) {
  // report() starts this same program again with these arguments to make a card file.
  if (argc == 4 && std::string(argv[1]) == "--generate") {
    generate(argv[2], argv[3]);
    return 0;
  }
  fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "card_bench";
  fs::create_directories(folder);
  // The file names in the answers must stay BIG.CRD and BIG.GED, since report() creates, measures
  // and deletes files by those names.
  report("STXGED", "stirpex", "stxged", folder, {"Y", "BIG.CRD", "", "", "BIG.GED"});
  report("COGGED", "cognata", "cogged", folder, {"Y", "BIG.CRD", "BIG.GED"});
  fs::remove(folder / "answers");
  return 0;
}
