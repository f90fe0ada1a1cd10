// Every file operation of the host platform made to fail while a whole
// conversion runs against real files in a scratch folder: the run ends with
// the fatal report that names the failure and where it happened, exit code
// 1, no GEDCOM file and no temporary file, and a GEDCOM file that existed
// before is left as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "arbged/run_arbged.h"
#include "cardconv/byte_reader.h"
#include "cardconv/card_converter.h"
#include "cardconv/testing/card_encoder.h"
#include "cardconv/testing/conversion_harness.h"
#include "common/testing/clean_end.h"
#include "platform/host_file_system.h"
#include "platform/testing/failing_calls.h"
#include "platform/testing/program_run.h"
#include "platform/testing/scratch_folder.h"
#include "platform/testing/scripted_console.h"
#include "tests/testing/programs_under_test.h"
#include "tests/testing/sample_inputs.h"

namespace gedconv::test {
namespace {

constexpr const char* kOldGedcom = "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME OLD /FILE/\r\n0 TRLR\r\n";

const std::vector<ProgramUnderTest>& programs() { return programsUnderTest(); }

struct Outcome {
  int exitCode = -1;
  std::string screen;
  std::set<std::string> names;  // of the scratch folder
  std::string target;           // OUT.GED, "(none)" when there is none
  std::map<std::string, std::string> inputs;
};

Outcome convert(const ProgramUnderTest& program, FailingCalls& calls, bool targetExists) {
  ScratchFolder folder;
  for (const auto& [path, bytes] : program.inputs) folder.write(path, bytes);
  if (targetExists) folder.write("OUT.GED", kOldGedcom);
  auto fileSystem = makeHostFileSystem(calls, folder.path());
  ScriptedConsole console(program.answers);
  Outcome outcome;
  outcome.exitCode = program.convert(console, *fileSystem);
  outcome.screen = console.transcript();
  outcome.names = folder.names();
  outcome.target = folder.read("OUT.GED");
  for (const auto& [path, bytes] : program.inputs) outcome.inputs[path] = folder.read(path);
  return outcome;
}

// The last `count` lines of the screen, each with its line end.
std::string lastLines(const std::string& screen, int count) {
  size_t at = screen.size();
  for (int k = 0; k < count && at > 0; ++k) {
    size_t before = screen.rfind('\n', at - 2 < at ? at - 2 : 0);
    if (at < 2 || before == std::string::npos) return screen;
    at = before + 1;
  }
  return screen.substr(at);
}

// The names a run leaves in the scratch folder: the inputs (the top folder
// of each) and the GEDCOM file when there is one.
std::set<std::string> namesLeft(const ProgramUnderTest& program, bool gedcom) {
  std::set<std::string> names;
  for (const auto& [path, bytes] : program.inputs) names.insert(path.substr(0, path.find('/')));
  if (gedcom) names.insert("OUT.GED");
  return names;
}

// The clean end every run promises, with the grammar of the GEDCOM lines. A
// GEDCOM file that was there before the run and is left as it was is no file
// of the run.
void expectCleanEnd(const ProgramUnderTest& program, const Outcome& outcome, bool targetExisted) {
  ConversionResult result;
  result.exitCode = outcome.exitCode;
  result.screen = outcome.screen;
  const bool oldTargetKept = targetExisted && outcome.exitCode != 0 && outcome.target == kOldGedcom;
  if (outcome.target != "(none)" && !oldTargetKept) result.gedcom = outcome.target;
  for (const std::string& name : outcome.names) {
    if (!(oldTargetKept && name == "OUT.GED")) result.files.push_back(name);
  }
  const std::set<std::string> inputs = namesLeft(program, false);
  const GedcomFlavour flavour =
      std::string(program.name) == "ARBGED" ? GedcomFlavour::kArbged : GedcomFlavour::kCard;
  EXPECT_EQ(brokenPromise(result, {inputs.begin(), inputs.end()}, "OUT.GED", flavour), "");
}

// How many calls of an operation go through before the fault: the first
// call, or the last one that a run without faults makes.
enum class Which { kFirst, kLast };

TEST(FaultInjection, EveryFileOperationFailingEndsTheRunWithItsReport) {
  struct Case {
    const char* label;
    FileOperation operation;
    FileRole role;
    int error;
    Which which;
    const char* message;
    std::array<const char*, 3> where;  // STXGED, COGGED, ARBGED
  };
  using Op = FileOperation;
  const FileRole in = FileRole::kInput;
  const FileRole out = FileRole::kOutput;
  const Case cases[] = {
      {"first open refused",
       Op::kOpen,
       in,
       EACCES,
       Which::kFirst,
       "Path/File access error",
       {"opening the card file", "opening the card file", "opening MARRFILE"}},
      {"last open finds no descriptor",
       Op::kOpen,
       in,
       EMFILE,
       Which::kLast,
       "Too many files",
       {"opening the card file", "opening the card file", "opening PERSFILE"}},
      {"first length fails",
       Op::kLength,
       in,
       EIO,
       Which::kFirst,
       "Device I/O error",
       {"opening the card file", "opening the card file", "opening MARRFILE"}},
      {"last length fails",
       Op::kLength,
       in,
       EIO,
       Which::kLast,
       "Device I/O error",
       {"opening the card file", "opening the card file", "writing the family records"}},
      {"first read fails",
       Op::kRead,
       in,
       EIO,
       Which::kFirst,
       "Device I/O error",
       {"reading the card header", "reading the cards", "reading MARRFILE"}},
      // A card file that fits the card cache is read once, by the pass that
      // reads the cards; a larger one is read again later (below).
      {"last read fails",
       Op::kRead,
       in,
       EIO,
       Which::kLast,
       "Device I/O error",
       {"reading the cards", "reading the cards", "writing the family records"}},
      {"create finds the disk full",
       Op::kCreate,
       out,
       ENOSPC,
       Which::kFirst,
       "Disk full",
       {"creating the Gedcom file", "creating the Gedcom file", "creating the Gedcom file"}},
      {"create refused",
       Op::kCreate,
       out,
       EACCES,
       Which::kFirst,
       "Path/File access error",
       {"creating the Gedcom file", "creating the Gedcom file", "creating the Gedcom file"}},
      {"write finds the disk full",
       Op::kWrite,
       out,
       ENOSPC,
       Which::kFirst,
       "Disk full",
       {"writing the individual records", "writing the individual records",
        "writing the individual records"}},
      {"write past the file-size limit",
       Op::kWrite,
       out,
       EFBIG,
       Which::kFirst,
       "Disk full",
       {"writing the individual records", "writing the individual records",
        "writing the individual records"}},
      {"last write fails",
       Op::kWrite,
       out,
       EIO,
       Which::kLast,
       "Device I/O error",
       {"completing the Gedcom file", "completing the Gedcom file", "completing the Gedcom file"}},
      {"flush fails",
       Op::kFlush,
       out,
       EIO,
       Which::kFirst,
       "Device I/O error",
       {"completing the Gedcom file", "completing the Gedcom file", "completing the Gedcom file"}},
      {"flush finds the disk full",
       Op::kFlush,
       out,
       EDQUOT,
       Which::kFirst,
       "Disk full",
       {"completing the Gedcom file", "completing the Gedcom file", "completing the Gedcom file"}},
      {"close of the output fails",
       Op::kClose,
       out,
       EIO,
       Which::kFirst,
       "Device I/O error",
       {"completing the Gedcom file", "completing the Gedcom file", "completing the Gedcom file"}},
      {"rename refused",
       Op::kRename,
       out,
       EACCES,
       Which::kFirst,
       "Path/File access error",
       {"completing the Gedcom file", "completing the Gedcom file", "completing the Gedcom file"}},
      {"rename fails",
       Op::kRename,
       out,
       EIO,
       Which::kFirst,
       "Device I/O error",
       {"completing the Gedcom file", "completing the Gedcom file", "completing the Gedcom file"}},
      {"naming the unnamed file finds the disk full",
       Op::kLink,
       out,
       ENOSPC,
       Which::kFirst,
       "Disk full",
       {"completing the Gedcom file", "completing the Gedcom file", "completing the Gedcom file"}},
  };
  for (size_t p = 0; p < programs().size(); ++p) {
    const ProgramUnderTest& program = programs()[p];
    FailingCalls clean;
    Outcome complete = convert(program, clean, true);
    expectCleanEnd(program, complete, true);
    ASSERT_EQ(complete.exitCode, 0) << program.name;
    ASSERT_EQ(lastLines(complete.target, 1), "0 TRLR\r\n") << program.name;
    // Bytes reach the disk before the commit, so a write can fail mid-run.
    ASSERT_GE(clean.calls(Op::kWrite, out), 2) << program.name;

    for (const Case& c : cases) {
      for (bool unnamed : {true, false}) {
        // Only an unnamed file is linked; both are created.
        if (!unnamed && c.operation == Op::kLink) continue;
        for (bool targetExists : {true, false}) {
          SCOPED_TRACE(std::string(program.name) + ": " + c.label +
                       (targetExists ? ", existing target" : ", new target") +
                       (unnamed ? ", unnamed" : ", named"));
          FailingCalls calls;
          calls.unnamedFiles = unnamed;
          // The output is created with or without a name as the host allows.
          const Op operation =
              unnamed && c.operation == Op::kCreate ? Op::kCreateUnnamed : c.operation;
          const int skip = c.which == Which::kFirst ? 0 : clean.calls(operation, c.role) - 1;
          calls.fail({operation, c.error, c.role, skip});
          Outcome outcome = convert(program, calls, targetExists);
          EXPECT_EQ(calls.faultsMet(), 1);
          expectCleanEnd(program, outcome, targetExists);
          EXPECT_EQ(outcome.exitCode, 1);
          EXPECT_EQ(lastLines(outcome.screen, 2), std::string(c.message) + " in " + c.where[p] +
                                                      "\nHit any key to return to system\n");
          EXPECT_EQ(outcome.names, namesLeft(program, targetExists));
          EXPECT_EQ(outcome.target, targetExists ? kOldGedcom : "(none)");
          for (const auto& [path, bytes] : program.inputs)
            EXPECT_TRUE(outcome.inputs[path] == bytes) << path;
        }
      }
    }
  }
}

// A card file larger than the card cache is read again by the later passes:
// a read that fails there is reported in the pass that made it.
TEST(FaultInjection, ReadFailingInALaterPassOfALargeCardFileIsReportedThere) {
  // Cognata cards of 505 bytes, a quarter more than the cache holds.
  constexpr int64_t kCacheBytes = ByteReader::kBlockSize * ByteReader::kSets * ByteReader::kWays;
  constexpr int kSingles = static_cast<int>(kCacheBytes * 5 / 4 / 505);
  constexpr int kCouples = 100;
  // Couples on the first cards, each with a child listed on the husband's
  // card, then the unmarried persons: the family phase reads the husbands'
  // cards again, long gone from the cache.
  CardFileBuilder withFamilies = CardFileBuilder::cognata();
  for (int k = 0; k < kCouples; ++k) {
    const int husband = 2 * k + 1;
    const int child = 2 * kCouples + 1 + k;
    PersonCard man = personCard(1, "SMITH,JOHN##");
    man.spouses = {{husband + 1, {12, 6, 1880}, "BOSTON"}};
    man.children = {child};
    PersonCard woman = personCard(2, "JONES,MARY##");
    woman.spouses = {{husband, {}, ""}};
    PersonCard son = personCard(1, "SMITH,PAUL##");
    son.parents = {{husband}, {husband + 1}};
    withFamilies.person(husband, man).person(husband + 1, woman).person(child, son);
  }
  for (int k = 0; k < kSingles; ++k) {
    withFamilies.person(3 * kCouples + 1 + k, personCard(1 + k % 2, "BROWN,ALEX##"));
  }
  struct Case {
    const char* label;
    std::string cards;
    const char* where;
  };
  const Case cases[] = {
      // Without couples the family phase reads no card.
      {"persons only", cardFileOf(false, 0, kSingles), "writing the individual records"},
      {"families", withFamilies.bytes(), "writing the family records"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_GT(static_cast<int64_t>(c.cards.size()), kCacheBytes);
    ProgramUnderTest program = programs()[1];  // COGGED, on the card file of the case
    program.name = c.label;
    program.inputs = {{"BIG.CRD", c.cards}};
    program.answers = straightAnswers(cognataVariant(), "BIG.CRD", "OUT.GED");
    FailingCalls clean;
    Outcome complete = convert(program, clean, false);
    expectCleanEnd(program, complete, false);
    ASSERT_EQ(complete.exitCode, 0);
    FailingCalls calls;
    calls.fail({FileOperation::kRead, EIO, FileRole::kInput,
                clean.calls(FileOperation::kRead, FileRole::kInput) - 1});
    Outcome outcome = convert(program, calls, false);
    EXPECT_EQ(calls.faultsMet(), 1);
    expectCleanEnd(program, outcome, false);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(lastLines(outcome.screen, 2), std::string("Device I/O error in ") + c.where +
                                                "\nHit any key to return to system\n");
    EXPECT_EQ(outcome.names, namesLeft(program, false));
  }
}

// An input file is only read, so a failing close of one loses nothing: the
// run completes with the same GEDCOM file.
TEST(FaultInjection, FailingCloseOfAnInputLosesNothing) {
  for (const ProgramUnderTest& program : programs()) {
    SCOPED_TRACE(program.name);
    FailingCalls clean;
    Outcome complete = convert(program, clean, false);
    expectCleanEnd(program, complete, false);
    for (int skip = 0; skip < clean.calls(FileOperation::kClose, FileRole::kInput); ++skip) {
      SCOPED_TRACE("close " + std::to_string(skip + 1));
      FailingCalls calls;
      calls.fail({FileOperation::kClose, EIO, FileRole::kInput, skip});
      Outcome outcome = convert(program, calls, true);
      EXPECT_EQ(calls.faultsMet(), 1);
      expectCleanEnd(program, outcome, true);
      EXPECT_EQ(outcome.exitCode, 0);
      EXPECT_EQ(lastLines(outcome.screen, 1), "FINISHED\n");
      EXPECT_TRUE(outcome.target == complete.target);
      EXPECT_EQ(outcome.names, namesLeft(program, true));
    }
  }
}

// When the unfinished file cannot be removed either, the report still names
// the failure that ended the run and the target is untouched; what is left
// is the hidden temporary file, never a partial file under the target name.
TEST(FaultInjection, FailingRemoveAfterAFailedWriteLeavesOnlyTheTemporaryFile) {
  for (const ProgramUnderTest& program : programs()) {
    for (bool targetExists : {true, false}) {
      SCOPED_TRACE(std::string(program.name) +
                   (targetExists ? ", existing target" : ", new target"));
      // Only a file created under its temporary name has one to remove.
      FailingCalls calls;
      calls.unnamedFiles = false;
      calls.fail({FileOperation::kWrite, ENOSPC, FileRole::kOutput});
      calls.fail({FileOperation::kRemove, EIO, FileRole::kOutput});
      Outcome outcome = convert(program, calls, targetExists);
      EXPECT_EQ(calls.faultsMet(), 2);
      EXPECT_EQ(outcome.exitCode, 1);
      EXPECT_EQ(lastLines(outcome.screen, 2),
                "Disk full in writing the individual records\nHit any key to return to system\n");
      EXPECT_EQ(outcome.target, targetExists ? kOldGedcom : "(none)");
      std::set<std::string> others;
      for (const std::string& name : outcome.names) {
        if (namesLeft(program, targetExists).count(name) == 0) others.insert(name);
      }
      ASSERT_EQ(others.size(), 1u);
      const std::string left = *others.begin();
      EXPECT_TRUE(left.starts_with(".OUT.GED.") && left.ends_with(".tmp")) << left;
    }
  }
}

// The host's calls with one action taken at a chosen moment of the run:
// when the output file is first written to, or when it has just been given
// a name (its link, or its creation under its temporary name).
class ActingCalls : public FailingCalls {
 public:
  std::function<void()> onFirstOutputWrite;
  std::function<void()> onNamed;

  int write(FileHandle fd, const uint8_t* data, size_t size, size_t* written) override {
    if (onFirstOutputWrite) std::exchange(onFirstOutputWrite, nullptr)();
    return FailingCalls::write(fd, data, size, written);
  }
  int linkUnnamed(FileHandle fd, const std::string& path) override {
    const int error = FailingCalls::linkUnnamed(fd, path);
    if (error == 0 && onNamed) onNamed();
    return error;
  }
  int createNew(const std::string& path, FileHandle* fd) override {
    const int error = FailingCalls::createNew(path, fd);
    if (error == 0 && onNamed) onNamed();
    return error;
  }
};

// A crash signal that comes right after the output file got its temporary
// name, before the run could note that name anywhere: the clean-up still
// knows it, and removes it.
TEST(FaultInjection, CrashSignalAsTheOutputIsNamedLeavesNoFile) {
  const int crashes[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
  for (const ProgramUnderTest& program : programs()) {
    for (int crash : crashes) {
      for (bool unnamed : {true, false}) {
        SCOPED_TRACE(std::string(program.name) + ", signal " + std::to_string(crash) +
                     (unnamed ? ", named at the commit" : ", named at its creation"));
        ScratchFolder folder;
        for (const auto& [path, bytes] : program.inputs) folder.write(path, bytes);
        folder.write("OUT.GED", kOldGedcom);
        auto run = [&] {
          rlimit noCore{0, 0};
          setrlimit(RLIMIT_CORE, &noCore);
          ActingCalls calls;
          calls.unnamedFiles = unnamed;
          calls.onNamed = [crash] { raise(crash); };
          auto fileSystem = makeHostFileSystem(calls, folder.path());
          ScriptedConsole console(program.answers);
          program.convert(console, *fileSystem);
          _exit(0);
        };
        EXPECT_EXIT(run(), ::testing::KilledBySignal(crash), "");
        EXPECT_EQ(folder.names(), namesLeft(program, true));
        EXPECT_EQ(folder.read("OUT.GED"), kOldGedcom);
      }
    }
  }
}

// The number of a process that has ended.
long endedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return static_cast<long>(child);
}

// What a killed run left under the temporary names of its target is removed
// by the next run of that target; those of other targets stay.
TEST(FaultInjection, LeftTemporaryFilesOfOtherTargetsStay) {
  const std::string ended = std::to_string(endedProcess());
  const std::string ours = ".OUT.GED." + ended + "-1.tmp";
  const std::string oursTypedSmall = ".out.ged." + ended + "-2.tmp";
  const std::string theirs = ".NOTES.GED." + ended + "-1.tmp";
  for (const ProgramUnderTest& program : programs()) {
    SCOPED_TRACE(program.name);
    ScratchFolder folder;
    for (const auto& [path, bytes] : program.inputs) folder.write(path, bytes);
    for (const std::string& left : {ours, oursTypedSmall, theirs}) folder.write(left, "left");
    FailingCalls calls;
    auto fileSystem = makeHostFileSystem(calls, folder.path());
    ScriptedConsole console(program.answers);
    EXPECT_EQ(program.convert(console, *fileSystem), 0);
    std::set<std::string> expected = namesLeft(program, true);
    expected.insert(theirs);
    EXPECT_EQ(folder.names(), expected);
    EXPECT_EQ(folder.read(theirs), "left");
  }
}

// Waits until the system's clock for file times has moved past the time of
// the last status change of `path`, so that a change made now gets a later
// time, however coarse the clock.
void waitForTheFileClock(const std::string& path) {
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  for (;;) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    if (now.tv_sec > status.st_ctim.tv_sec ||
        (now.tv_sec == status.st_ctim.tv_sec && now.tv_nsec > status.st_ctim.tv_nsec)) {
      return;
    }
  }
}

// An input changed during the run in a way that its length and its time of
// change do not show: the run ends with the report of a changed input
// instead of writing a GEDCOM file made of two versions of it.
TEST(FaultInjection, InputChangedBehindItsTimeOfChangeEndsTheRun) {
  struct Case {
    const char* label;
    void (*change)(const std::string& path);
  };
  const Case cases[] = {
      {"rewritten in place, its time of change put back",
       [](const std::string& path) {
         struct stat before {};
         ASSERT_EQ(stat(path.c_str(), &before), 0);
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         char first = 0;
         file.get(first);
         file.seekp(0);
         file.put(static_cast<char>(first ^ 0x55));
         file.close();
         const timespec times[2] = {before.st_atim, before.st_mtim};
         ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
       }},
      {"a hard link made to it",
       [](const std::string& path) { ASSERT_EQ(link(path.c_str(), (path + ".LNK").c_str()), 0); }},
  };
  for (const ProgramUnderTest& program : programs()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(program.name) + ", " + c.label);
      ScratchFolder folder;
      for (const auto& [path, bytes] : program.inputs) folder.write(path, bytes);
      folder.write("OUT.GED", kOldGedcom);
      const std::string input = folder / program.inputs.begin()->first;
      ActingCalls calls;
      calls.onFirstOutputWrite = [&] {
        waitForTheFileClock(input);
        c.change(input);
      };
      auto fileSystem = makeHostFileSystem(calls, folder.path());
      ScriptedConsole console(program.answers);
      EXPECT_EQ(program.convert(console, *fileSystem), 1);
      EXPECT_EQ(
          lastLines(console.transcript(), 2),
          "Device I/O error in completing the Gedcom file\nHit any key to return to system\n");
      EXPECT_EQ(folder.read("OUT.GED"), kOldGedcom);
      for (const std::string& name : folder.names()) EXPECT_FALSE(name.ends_with(".tmp")) << name;
    }
  }
}

// An existing target that is read-only is never replaced, for every user
// (the superuser included, whom its permissions do not stop): at the start,
// and when it was made read-only while the run went on.
TEST(FaultInjection, ReadOnlyTargetIsRefusedForEveryUser) {
  struct Case {
    const char* label;
    bool duringTheRun;
    const char* where;
  };
  const Case cases[] = {
      {"read-only before the run", false, "creating the Gedcom file"},
      {"made read-only during the run", true, "completing the Gedcom file"},
  };
  for (const ProgramUnderTest& program : programs()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(program.name) + ", " + c.label);
      ScratchFolder folder;
      for (const auto& [path, bytes] : program.inputs) folder.write(path, bytes);
      folder.write("OUT.GED", kOldGedcom);
      const std::string target = folder / "OUT.GED";
      if (!c.duringTheRun) {
        ASSERT_EQ(chmod(target.c_str(), 0444), 0);
      }
      ActingCalls calls;
      if (c.duringTheRun) {
        calls.onFirstOutputWrite = [&] { ASSERT_EQ(chmod(target.c_str(), 0444), 0); };
      }
      auto fileSystem = makeHostFileSystem(calls, folder.path());
      ScriptedConsole console(program.answers);
      EXPECT_EQ(program.convert(console, *fileSystem), 1);
      EXPECT_EQ(lastLines(console.transcript(), 2), std::string("Path/File access error in ") +
                                                        c.where +
                                                        "\nHit any key to return to system\n");
      EXPECT_EQ(folder.names(), namesLeft(program, true));
      EXPECT_EQ(folder.read("OUT.GED"), kOldGedcom);
    }
  }
}

// The real programs under a limit on the size of the files they write: the
// system refuses the write that goes past it (and raises SIGXFSZ), which
// ends the run like a full disk, with its report and exit code 1.
TEST(FaultInjection, FileSizeLimitEndsTheRunAsAFullDisk) {
  struct Case {
    const char* label;
    bool large;       // the file outgrows the output buffer, else it is written at the end
    long long limit;  // bytes
    const char* where;
  };
  const Case cases[] = {
      {"limit met while the records are written", true, 64 * 1024,
       "writing the individual records"},
      {"limit met by the last bytes", false, 100, "completing the Gedcom file"},
  };
  for (const ProgramUnderTest& program : programs()) {
    for (const Case& c : cases) {
      for (bool targetExists : {true, false}) {
        SCOPED_TRACE(std::string(program.name) + ", " + c.label +
                     (targetExists ? ", existing target" : ", new target"));
        ScratchFolder folder;
        const InputFiles inputs = c.large ? program.inputsOf(1300, 5000) : program.inputsOf(3, 2);
        for (const auto& [path, bytes] : inputs) folder.write(path, bytes);
        if (targetExists) folder.write("OUT.GED", kOldGedcom);
        ScratchFolder answers;
        answers.write("ANSWERS", program.answers);
        ProgramRun run =
            ProgramRun::onPipe(program.command(), folder.path(), answers / "ANSWERS", c.limit);
        const int status = run.waitForEnd(std::chrono::seconds(60));
        ASSERT_TRUE(WIFEXITED(status)) << describeStatus(status);
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(lastLines(run.screen(), 2),
                  std::string("Disk full in ") + c.where + "\nHit any key to return to system\n");
        EXPECT_EQ(folder.names(), namesLeft(program, targetExists));
        EXPECT_EQ(folder.read("OUT.GED"), targetExists ? kOldGedcom : "(none)");
      }
    }
  }
}

}  // namespace
}  // namespace gedconv::test
