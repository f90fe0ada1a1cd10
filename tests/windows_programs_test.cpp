// The Windows programs, run under Wine, where they differ from the Linux
// programs by design: a drive letter names a real drive (Wine's Z: is the
// Linux root, A: is not there), and Ctrl-C is a console event. Each run is
// compared with the Linux program's run of the same input whose names say
// the same without a drive. tools/windows.sh --test points the programs
// under test at the Windows build (program_command.h); with the Linux
// programs under test these cases skip.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "arbged/testing/arbolix_encoder.h"
#include "cardconv/testing/card_encoder.h"
#include "platform/testing/built_programs.h"
#include "platform/testing/process.h"
#include "platform/testing/program_command.h"
#include "platform/testing/program_run.h"
#include "platform/testing/scratch_folder.h"
#include "tests/testing/sample_inputs.h"

namespace gedconv::test {
namespace {

namespace fs = std::filesystem;

bool windowsProgramsUnderTest() {
  const char* suffix = std::getenv("GEDCONV_PROGRAM_SUFFIX");
  return suffix != nullptr && std::string(suffix) == ".exe";
}

#define SKIP_UNLESS_WINDOWS_PROGRAMS()                                                  \
  if (!windowsProgramsUnderTest())                                                      \
  GTEST_SKIP() << "the programs under test are not the Windows ones (tools/windows.sh " \
                  "--test runs these cases under Wine)"

// This build's own (Linux) program, whatever the programs under test are.
std::vector<std::string> linuxProgram(const std::string& name) {
  for (const BuiltProgram& program : builtPrograms()) {
    if (program.name == name) return {std::string(program.path)};
  }
  throw std::runtime_error("no program " + name);
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), folder).string());
  }
  return names;
}

// Every `from` in `text` replaced by `to`, the pairs in turn.
std::string replaced(std::string text,
                     const std::vector<std::pair<std::string, std::string>>& pairs) {
  for (const auto& [from, to] : pairs) {
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
  }
  return text;
}

// The input files of a run, by their path in the run's folder.
using Files = std::vector<std::pair<std::string, std::string>>;

Files smithCards(bool stirpex) { return {{"SMITH.CRD", cardFileOf(stirpex, 3, 1)}}; }

Files smithArbolix(const std::string& folder) {
  const ArbolixFiles set = arbolixSetOf(3);
  return {{folder + "MARRFILE", set.marrfile},
          {folder + "MINDEX", set.mindex},
          {folder + "PCINDEX", set.pcindex},
          {folder + "PERSFILE", set.persfile}};
}

struct Outcome {
  int exitCode = -1;
  std::string transcript;
  std::string err;
  std::set<std::string> files;
  std::string gedcom;  // the file named `gedcomFile`, "(none)" when there is none
};

Outcome runIn(const std::vector<std::string>& program, const Files& inputs,
              const std::string& answers, const std::string& gedcomFile,
              const std::string& folderMark = {}) {
  ScratchFolder folder;
  for (const auto& [path, bytes] : inputs) folder.write(path, bytes);
  std::string input =
      folderMark.empty() ? answers : replaced(answers, {{folderMark, folder.path().string()}});
  ProcessResult process = runProcess(program, folder.path(), input);
  Outcome outcome;
  outcome.exitCode = process.exitCode;
  outcome.transcript = folderMark.empty()
                           ? process.out
                           : replaced(process.out, {{folder.path().string(), folderMark}});
  outcome.err = process.err;
  outcome.files = namesIn(folder.path());
  outcome.gedcom = folder.read(gedcomFile);
  return outcome;
}

// Where the folder of a run goes in a case's answers: the Windows program
// reaches it as Z:<folder>.
constexpr const char* kFolder = "<folder>";

TEST(WindowsPrograms, NamesAreTheSystemsOwn) {
  SKIP_UNLESS_WINDOWS_PROGRAMS();
  struct Case {
    const char* label;
    const char* program;
    Files inputs;
    std::string windowsAnswers;  // with drive letters; kFolder for the run's folder
    std::string linuxAnswers;    // the same without them
    // The Windows transcript reads as the Linux one once these names in it
    // are the Linux answers' names.
    std::vector<std::pair<std::string, std::string>> names;
    std::string gedcomFile;
  };
  const std::string zFolder = std::string("Z:") + kFolder;
  const std::string kTooLong = std::string(300, 'A') + ".GED";
  const Case cases[] = {
      {"STXGED, card and GEDCOM file on drive Z:",
       "stxged",
       smithCards(true),
       "Y\n" + zFolder + "/SMITH.CRD\n\n\n" + zFolder + "\\SMITH.GED\n",
       "Y\nSMITH.CRD\n\n\nSMITH.GED\n",
       {{zFolder + "/SMITH.CRD", "SMITH.CRD"}, {zFolder + "\\SMITH.GED", "SMITH.GED"}},
       "SMITH.GED"},
      {"COGGED, card file on drive Z:, lower case",
       "cogged",
       smithCards(false),
       "Y\n" + zFolder + "\\smith.crd\nOUT.GED\n",
       "Y\nsmith.crd\nOUT.GED\n",
       {{zFolder + "\\smith.crd", "smith.crd"}},
       "OUT.GED"},
      {"ARBGED, the files on drive Z:",
       "arbged",
       smithArbolix("ARB/"),
       "Y\n" + zFolder + "\\ARB\nsmith\nOUT.GED\n",
       "Y\nARB\nsmith\nOUT.GED\n",
       {{zFolder + "\\ARB", "ARB"}},
       "OUT.GED"},
      {"STXGED, a card file on a drive that is not there",
       "stxged",
       smithCards(true),
       "Y\nA:SMITH.CRD\n",
       "Y\nNOPE\\SMITH.CRD\n",
       {{"A:SMITH.CRD", "NOPE\\SMITH.CRD"}},
       "SMITH.GED"},
      {"COGGED, a card file in a folder of a drive that is not there",
       "cogged",
       smithCards(false),
       "Y\nA:\\OLD\\SMITH.CRD\n",
       "Y\nNOPE\\SMITH.CRD\n",
       {{"A:\\OLD\\SMITH.CRD", "NOPE\\SMITH.CRD"}},
       "OUT.GED"},
      {"STXGED, a GEDCOM file on a drive that is not there",
       "stxged",
       smithCards(true),
       "Y\nSMITH.CRD\n\n\nA:SMITH.GED\n",
       "Y\nSMITH.CRD\n\n\nNOPE\\SMITH.GED\n",
       {{"A:SMITH.GED", "NOPE\\SMITH.GED"}},
       "SMITH.GED"},
      {"STXGED, a missing card file, no drive",
       "stxged",
       smithCards(true),
       "Y\nNONE.CRD\n",
       "Y\nNONE.CRD\n",
       {},
       "SMITH.GED"},
      // Linux would take the question mark; it refuses a name too long.
      {"STXGED, a GEDCOM name with a character Windows refuses",
       "stxged",
       smithCards(true),
       "Y\nSMITH.CRD\n\n\nSM?TH.GED\n",
       "Y\nSMITH.CRD\n\n\n" + kTooLong + "\n",
       {{"SM?TH.GED", kTooLong}},
       "SMITH.GED"},
      {"ARBGED, the files on a drive that is not there",
       "arbged",
       smithArbolix(""),
       "Y\nA\n",
       "Y\nNOPE\n",
       {{"Indexes?  A\n", "Indexes?  NOPE\n"}, {"A:", "NOPE\\"}},
       "OUT.GED"},
      // A name part longer than the system takes is a bad name where it is
      // first used, as on Linux, though Wine answers it as one not there.
      {"COGGED, a card file name too long",
       "cogged",
       smithCards(false),
       "Y\n" + std::string(300, 'A') + ".CRD\n",
       "Y\n" + std::string(300, 'A') + ".CRD\n",
       {},
       "OUT.GED"},
      {"STXGED, a card file in a folder whose name is too long",
       "stxged",
       smithCards(true),
       "Y\n" + zFolder + "\\" + std::string(300, 'B') + "\\SMITH.CRD\n",
       "Y\n" + std::string(300, 'B') + "\\SMITH.CRD\n",
       {{zFolder + "\\", ""}},
       "SMITH.GED"},
      {"ARBGED, the files in a folder whose name is too long",
       "arbged",
       smithArbolix(""),
       "Y\n" + std::string(300, 'B') + "\n",
       "Y\n" + std::string(300, 'B') + "\n",
       {},
       "OUT.GED"},
      {"COGGED, a GEDCOM name too long, refused before any record",
       "cogged",
       smithCards(false),
       "Y\nSMITH.CRD\n" + kTooLong + "\n",
       "Y\nSMITH.CRD\n" + kTooLong + "\n",
       {},
       kTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Outcome windows =
        runIn(programCommand(c.program), c.inputs, c.windowsAnswers, c.gedcomFile, kFolder);
    Outcome linux = runIn(linuxProgram(c.program), c.inputs, c.linuxAnswers, c.gedcomFile);
    EXPECT_EQ(windows.err, "");
    EXPECT_EQ(windows.exitCode, linux.exitCode);
    EXPECT_EQ(replaced(windows.transcript, c.names), linux.transcript);
    EXPECT_EQ(windows.files, linux.files);
    EXPECT_EQ(windows.gedcom, linux.gedcom);
  }
}

TEST(WindowsPrograms, GedmodernTakesNamesBeyondAsciiAsArguments) {
  SKIP_UNLESS_WINDOWS_PROGRAMS();
  // Wine reads the command line in the terminal's character set.
  setenv("LC_ALL", "C.UTF-8", 1);
  const std::string name = "M\xC3\x9CLLER.GED";  // MÜLLER.GED
  Outcome linux =
      runIn(linuxProgram("stxged"), smithCards(true), "Y\nSMITH.CRD\n\n\nOLD.GED\n", "OLD.GED");
  ASSERT_EQ(linux.exitCode, 0);
  const Files old = {{name, linux.gedcom}};
  const std::vector<std::string> arguments = {name, "NEW.GED"};
  std::vector<std::string> windowsCommand = programCommand("gedmodern", arguments);
  std::vector<std::string> linuxCommand = linuxProgram("gedmodern");
  linuxCommand.insert(linuxCommand.end(), arguments.begin(), arguments.end());
  Outcome windows = runIn(windowsCommand, old, "", "NEW.GED");
  Outcome expected = runIn(linuxCommand, old, "", "NEW.GED");
  unsetenv("LC_ALL");
  EXPECT_EQ(windows.exitCode, 0) << windows.err;
  EXPECT_EQ(windows.transcript, expected.transcript);
  EXPECT_EQ(windows.err, expected.err);
  EXPECT_EQ(windows.files, expected.files);
  EXPECT_EQ(windows.gedcom, expected.gedcom);
}

constexpr const char* kOldGedcom = "0 HEAD\r\n0 TRLR\r\n";

// Starts STXGED on a terminal in `folder` and answers it until it pauses
// while its GEDCOM file (OUT.GED, replacing an older one) is being written.
// Each wife's card lists the child, the husband's does not: writing each
// family, STXGED pauses 4 seconds over "PARENT HAD NO KIDS". Five such
// families keep the file open for 20 seconds, however late the test acts.
ProgramRun pausedWhileWriting(const ScratchFolder& folder) {
  CardFileBuilder cards = CardFileBuilder::stirpex();
  for (int family = 0; family < 5; ++family) {
    const int first = 3 * family + 1;
    PersonCard husband = personCard(1, "DOE,JOHN##");
    husband.spouses = {{first + 1, {}, ""}};
    PersonCard wife = personCard(2, "ROE,ANN##");
    wife.children = {first + 2};
    PersonCard child = personCard(1, "DOE,KIM##");
    child.parents = {{first}, {first + 1}};
    cards.person(first, husband).person(first + 1, wife).person(first + 2, child);
  }
  folder.write("SMITH.CRD", cards.bytes());
  folder.write("OUT.GED", kOldGedcom);
  ProgramRun run = ProgramRun::onTerminal(programCommand("stxged"), folder.path().string());
  // The console of Wine reads the terminal key by key: Enter is CR.
  const std::pair<const char*, const char*> dialogue[] = {
      {"Y or N", "Y\r"},     {"Example B:SMITH.CRD", "SMITH.CRD\r"}, {"push enter", "\r"},
      {"press enter", "\r"}, {"B:SMITH.GED", "OUT.GED\r"},
  };
  for (const auto& [shown, keys] : dialogue) {
    EXPECT_TRUE(run.waitForScreen(shown, std::chrono::seconds(30)))
        << "never showed " << shown << ":\n"
        << run.screen();
    run.type(keys);
  }
  EXPECT_TRUE(run.waitForScreen("PARENT HAD NO KIDS", std::chrono::seconds(30))) << run.screen();
  EXPECT_EQ(folder.names().size(), 3u) << "no temporary file while the GEDCOM file is written";
  return run;
}

TEST(WindowsPrograms, CtrlCInAPauseWhileWritingLeavesNoFile) {
  SKIP_UNLESS_WINDOWS_PROGRAMS();
  ScratchFolder folder;
  ProgramRun run = pausedWhileWriting(folder);
  ASSERT_FALSE(HasFailure());
  const size_t shownBefore = run.screen().size();
  run.type("\x03");
  const int status = run.waitForEnd(std::chrono::seconds(20));
  if (status == -1) GTEST_SKIP() << "Wine delivered no Ctrl-C to the console program";
  // STATUS_CONTROL_C_EXIT (0xC000013A), as far as a Linux exit code holds it.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0x3A) << describeStatus(status);
  // The handler ends the process with its file still open for delete on
  // close; Wine's server closes the handles of an ended process, and the
  // file goes with its handle, a moment after the end can be seen here.
  EXPECT_TRUE(
      run.waitUntil([&] { return folder.names().size() == 2; }, false, std::chrono::seconds(10)));
  EXPECT_EQ(folder.names(), (std::set<std::string>{"OUT.GED", "SMITH.CRD"}));
  EXPECT_EQ(folder.read("OUT.GED"), kOldGedcom);
  // The console's colours are put back on the way out.
  EXPECT_NE(run.screen().find("\x1b[0m", shownBefore), std::string::npos);
}

TEST(WindowsPrograms, AKillWhileWritingLeavesNoFile) {
  SKIP_UNLESS_WINDOWS_PROGRAMS();
  ScratchFolder folder;
  ProgramRun run = pausedWhileWriting(folder);
  ASSERT_FALSE(HasFailure());
  run.sendSignal(SIGKILL);
  const int status = run.waitForEnd(std::chrono::seconds(20));
  EXPECT_TRUE(endedBySignal(status, SIGKILL)) << describeStatus(status);
  // Wine's server closes the handles of a killed process; the file went
  // with its handle.
  EXPECT_TRUE(
      run.waitUntil([&] { return folder.names().size() == 2; }, false, std::chrono::seconds(10)));
  EXPECT_EQ(folder.names(), (std::set<std::string>{"OUT.GED", "SMITH.CRD"}));
  EXPECT_EQ(folder.read("OUT.GED"), kOldGedcom);
}

// gedconv.exe rescues a tree as the Linux gedconv does: the same files,
// byte for byte, the same rows (with the system's separators), the same
// exit code; its workers are the Windows program itself.
TEST(WindowsPrograms, GedconvRescuesAsTheLinuxProgramDoes) {
  SKIP_UNLESS_WINDOWS_PROGRAMS();
  ScratchFolder windows;
  ScratchFolder linux;
  for (const ScratchFolder* scratch : {&windows, &linux}) {
    scratch->write("in/A.CRD", cardFileOf(true, 4, 2));
    scratch->write("in/sub/A.CRD", cardFileOf(false, 3, 1));
    scratch->write("in/sub/MANY.CRD", cardFileOf(false, 2000, 0));
    const ArbolixFiles set = arbolixSetOf(5);
    scratch->write("in/sub/ARB/PERSFILE", set.persfile);
    scratch->write("in/sub/ARB/MARRFILE", set.marrfile);
    scratch->write("in/sub/ARB/MINDEX", set.mindex);
    scratch->write("in/sub/ARB/PCINDEX", set.pcindex);
    scratch->write("in/notes.txt", "not a card file\r\n");
  }
  const std::vector<std::string> args = {"rescue", "in", "--jobs", "3", "--report", "r.json"};
  ProcessResult onWindows = runProcess(programCommand("gedconv", args), windows.path());
  std::vector<std::string> linuxCommand = linuxProgram("gedconv");
  linuxCommand.insert(linuxCommand.end(), args.begin(), args.end());
  ProcessResult onLinux = runProcess(linuxCommand, linux.path());
  EXPECT_EQ(onWindows.exitCode, 1);
  EXPECT_EQ(onWindows.exitCode, onLinux.exitCode);
  // The lines of the inputs come as they are done, in any order; the table
  // after them in the inputs' order.
  auto lines = [](const std::string& out) {
    std::multiset<std::string> progress;
    size_t at = 0;
    for (size_t end;
         (end = out.find('\n', at)) != std::string::npos && out.compare(at, 6, "input ") != 0;
         at = end + 1) {
      progress.insert(out.substr(at, end - at));
    }
    return std::make_pair(progress, out.substr(at));
  };
  EXPECT_EQ(lines(replaced(onWindows.out, {{"\\", "/"}})), lines(onLinux.out));
  EXPECT_EQ(replaced(windows.read("r.json"), {{"\\\\", "/"}}), linux.read("r.json"));
  const std::set<std::string> names = namesIn(linux.path() / "rescued");
  EXPECT_EQ(names.size(), 6u);
  EXPECT_EQ(namesIn(windows.path() / "rescued"), names);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(windows.read("rescued/" + name), linux.read("rescued/" + name));
  }
}

}  // namespace
}  // namespace gedconv::test
