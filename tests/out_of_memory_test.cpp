// Memory that runs out during a whole conversion, at each allocation the
// run makes in turn: the run ends with the report "Out of memory" and exit
// code 1, and leaves no GEDCOM file and no temporary file behind. This test
// program counts the allocations through its own operator new.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <set>
#include <string>

#include "platform/host_file_system.h"
#include "platform/temporary_name.h"
#include "platform/testing/named_file_calls.h"
#include "platform/testing/process.h"
#include "platform/testing/sanitizer.h"
#include "platform/testing/scratch_folder.h"
#include "platform/testing/scripted_console.h"
#include "tests/testing/programs_under_test.h"

namespace {

// Counting is on while `counting`; the allocation whose number is `failing`
// (counted from 1) throws std::bad_alloc instead, once.
bool counting = false;
long allocations = 0;
long failing = 0;

void* allocate(std::size_t size) {
  if (counting && ++allocations == failing) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  if (counting && ++allocations == failing) throw std::bad_alloc();
  const auto align = static_cast<std::size_t>(alignment);
  if (void* memory =
          std::aligned_alloc(align, (size + align - 1) / align * align + (size == 0 ? align : 0))) {
    return memory;
  }
  throw std::bad_alloc();
}

template <typename Allocate>
void* allocateOrNull(Allocate&& allocateIt) noexcept {
  try {
    return allocateIt();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

// Every form of the global operator new and delete, so that none of them
// pairs with another allocator's.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocateOrNull([&] { return allocate(size); });
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocateOrNull([&] { return allocate(size); });
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocateAligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocateOrNull([&] { return allocateAligned(size, alignment); });
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocateOrNull([&] { return allocateAligned(size, alignment); });
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(memory);
}

namespace gedconv::test {
namespace {

constexpr const char* kOldGedcom = "0 HEAD\r\n0 TRLR\r\n";

// The host's calls, with or without unnamed files, noting how many
// allocations the run had made when the GEDCOM file took its name.
class CallsNotingTheCommit : public NamedFileCalls {
 public:
  explicit CallsNotingTheCommit(bool unnamedFiles) : unnamedFiles_(unnamedFiles) {}
  int createUnnamed(const std::string& folder, FileHandle* fd) override {
    return unnamedFiles_ ? ForwardingFileCalls::createUnnamed(folder, fd)
                         : NamedFileCalls::createUnnamed(folder, fd);
  }
  int rename(const std::string& from, const std::string& to) override {
    allocationsBeforeCommit = allocations;
    return ForwardingFileCalls::rename(from, to);
  }
  long allocationsBeforeCommit = 0;

 private:
  bool unnamedFiles_;
};

// How many descriptors this process has open.
size_t openDescriptors() {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

struct Outcome {
  int exitCode = -1;
  size_t descriptorsLeft = 0;  // open after the run that were not before
  std::string screen;
  std::set<std::string> names;
  std::string target;
};

// Runs `program` on `inputs` with allocation number `failAt` failing (0:
// none); counts the allocations of the run.
Outcome convert(const ProgramUnderTest& program, const std::map<std::string, std::string>& inputs,
                CallsNotingTheCommit& calls, long failAt, long* counted) {
  ScratchFolder folder;
  for (const auto& [path, bytes] : inputs) folder.write(path, bytes);
  folder.write("OUT.GED", kOldGedcom);
  Outcome outcome;
  const size_t descriptorsBefore = openDescriptors();
  {
    auto fileSystem = makeHostFileSystem(calls, folder.path());
    ScriptedConsole console(program.answers);
    allocations = 0;
    failing = failAt;
    counting = true;
    outcome.exitCode = program.convert(console, *fileSystem);
    counting = false;
    *counted = allocations;
    outcome.screen = console.transcript();
  }
  outcome.descriptorsLeft = openDescriptors() - descriptorsBefore;
  outcome.names = folder.names();
  outcome.target = folder.read("OUT.GED");
  return outcome;
}

std::string lastTwoLines(const std::string& screen) {
  if (screen.size() < 2) return screen;
  size_t end = screen.rfind('\n', screen.size() - 2);
  end = end == std::string::npos ? 0 : screen.rfind('\n', end - 1);
  return end == std::string::npos ? screen : screen.substr(end + 1);
}

TEST(OutOfMemory, EveryAllocationOfARunFailingEndsItWithTheReportAndNothingLeft) {
  for (const ProgramUnderTest& program : programsUnderTest()) {
    // Small enough for a run per allocation.
    const std::map<std::string, std::string> inputs = program.inputsOf(3, 2);
    std::set<std::string> inputNames = {"OUT.GED"};
    for (const auto& [path, bytes] : inputs) inputNames.insert(path.substr(0, path.find('/')));
    for (bool unnamed : {true, false}) {
      const char* path = unnamed ? "unnamed" : "named";
      CallsNotingTheCommit calls(unnamed);
      long total = 0;
      const Outcome clean = convert(program, inputs, calls, 0, &total);
      const long beforeCommit = calls.allocationsBeforeCommit;
      ASSERT_EQ(clean.exitCode, 0) << program.name;
      ASSERT_GT(total, 10) << program.name;
      std::set<std::string> phases;
      long workedAround = 0;
      for (long failAt = 1; failAt <= total; ++failAt) {
        SCOPED_TRACE(std::string(program.name) + ", " + path + ", allocation " +
                     std::to_string(failAt) + " of " + std::to_string(total));
        long counted = 0;
        const Outcome outcome = convert(program, inputs, calls, failAt, &counted);
        EXPECT_EQ(outcome.names, inputNames);
        EXPECT_EQ(outcome.descriptorsLeft, 0u);
        if (outcome.exitCode == 0) {
          // A shortage the library works around (a sort that then sorts in
          // place) changes nothing.
          EXPECT_TRUE(outcome.screen == clean.screen);
          EXPECT_TRUE(outcome.target == clean.target);
          ++workedAround;
          continue;
        }
        EXPECT_EQ(outcome.exitCode, 1);
        const std::string report = lastTwoLines(outcome.screen);
        EXPECT_TRUE(report.starts_with("Out of memory in ") &&
                    report.ends_with("\nHit any key to return to system\n"))
            << report;
        phases.insert(report.substr(0, report.find('\n')));
        // Once the GEDCOM file has its name it is complete: only what comes
        // after it (the screen's "FINISHED") can still run short.
        EXPECT_TRUE(outcome.target == (failAt <= beforeCommit ? kOldGedcom : clean.target))
            << outcome.target;
        if (HasFailure()) return;
      }
      EXPECT_LT(workedAround * 10, total) << program.name;
      // The shortage is reported in the phase it struck in, so the reports
      // name several.
      EXPECT_GE(phases.size(), 3u) << program.name;
    }
  }
}

// The test above needs a run to make the same allocations each time. The
// temporary name holds the process's serial, which grows a digit now and
// then as runs go by; forming it must cost the same all the same.
TEST(OutOfMemory, ATemporaryPathIsOneAllocationWhateverTheLengthsOfItsParts) {
  for (size_t folderLength = 0; folderLength <= 80; ++folderLength) {
    // Every tenth folder ends in its separator.
    std::string folder(folderLength, 'f');
    if (folderLength % 10 == 9) folder += '/';
    for (const std::string& target :
         {std::string("A"), std::string("OUT.GED"), std::string(230, 'T')}) {
      for (const long process : {1L, 4242L, 4194304L}) {
        for (const unsigned long serial :
             {1UL, 9UL, 10UL, 99UL, 100UL, 999999UL, 1000000UL, 4294967295UL}) {
          SCOPED_TRACE(std::to_string(folderLength) + " " + target.substr(0, 8) + " " +
                       std::to_string(process) + " " + std::to_string(serial));
          const std::string name = "." + target.substr(0, 200) + "." + std::to_string(process) +
                                   "-" + std::to_string(serial) + ".tmp";
          const std::string prefix =
              folder.empty() || folder.ends_with('/') ? folder : folder + "/";
          allocations = 0;
          failing = 0;
          counting = true;
          const std::string path = temporaryPath(prefix, target, process, serial);
          counting = false;
          EXPECT_EQ(allocations, 1);
          EXPECT_EQ(path, prefix + name);
          EXPECT_EQ(processOfTemporaryName(name), process);
        }
      }
    }
  }
}

TEST(OutOfMemory, ARealLimitOnTheProcessSizeGivesTheReport) {
  // AddressSanitizer reserves more address space than any such limit.
  if (test::underAddressSanitizer())
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit a size limit";
  for (const ProgramUnderTest& inProcess : programsUnderTest()) {
    SCOPED_TRACE(inProcess.program);
    // A limit on this process's size says nothing about a launcher's.
    const std::vector<std::string> command = inProcess.command();
    if (command.size() != 1) GTEST_SKIP() << "the programs run under a launcher";
    // Limits that rise in small steps from one under which the program
    // cannot even be loaded to one under which it finishes.
    int reports = 0;
    bool finished = false;
    for (int kilobytes = 1024; kilobytes < 256 * 1024 && !finished; kilobytes += 256) {
      SCOPED_TRACE(std::to_string(kilobytes) + " KB");
      ScratchFolder folder;
      for (const auto& [path, bytes] : inProcess.inputs) folder.write(path, bytes);
      const ProcessResult result =
          runProcess({"/bin/sh", "-c", "ulimit -v " + std::to_string(kilobytes) + " && exec \"$0\"",
                      command[0]},
                     folder.path(), inProcess.answers);
      // Below some limit the program cannot even be started: the loader (or
      // a static program's start-up) finds no room, before anything is shown.
      if (result.out.empty() && result.exitCode != 0 && result.exitCode != 1) continue;
      EXPECT_EQ(result.err, "");
      if (result.exitCode == 0) {
        finished = true;
        EXPECT_TRUE(result.out.find("FINISHED") != std::string::npos);
        EXPECT_TRUE(folder.read("OUT.GED").ends_with("\r\n0 TRLR\r\n"));
        continue;
      }
      EXPECT_EQ(result.exitCode, 1);
      const std::string report = lastTwoLines(result.out);
      EXPECT_TRUE(report.starts_with("Out of memory in ")) << report;
      reports += report.starts_with("Out of memory in ") ? 1 : 0;
      std::set<std::string> names = folder.names();
      EXPECT_EQ(names.count("OUT.GED"), 0u);
      for (const std::string& name : names) EXPECT_FALSE(name.starts_with(".")) << name;
    }
    EXPECT_TRUE(finished);
    EXPECT_GE(reports, 1);
  }
}

}  // namespace
}  // namespace gedconv::test
