// Real signals sent to the running programs in each phase of a run: Ctrl-C
// typed on the terminal, a closed terminal, SIGHUP, SIGTERM, and a closed
// screen pipe (SIGPIPE, as in `stxged < answers | head`). Each leaves no
// temporary file and no partial GEDCOM file (an existing one as it was),
// puts the terminal's mode back, resets its colours, and ends by the signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/program_run.h"
#include "platform/testing/scratch_folder.h"
#include "tests/testing/programs_under_test.h"

namespace gedconv::test {
namespace {

constexpr const char* kOldGedcom = "0 HEAD\r\n0 TRLR\r\n";
constexpr const char* kColourReset = "\x1b[0m";

// One step towards a phase: keys to type, then what to wait for.
struct Step {
  std::string keys;        // typed first, when not empty
  std::string screen;      // the screen shows this
  bool keyMode = false;    // the terminal is in the key mode of a pause
  bool temporary = false;  // the GEDCOM file is being written (the screen is not read meanwhile)
  std::string keysAfter;   // typed once all of that is there (a key that ends a pause)
};

// Types `keys` (if any), then waits for `text` on the screen.
Step shows(std::string keys, std::string text) {
  return {std::move(keys), std::move(text), false, false, ""};
}
Step shows(std::string text) { return shows("", std::move(text)); }
// A pause reached, and left running.
Step inPause() { return {"", "", true, false, ""}; }
// A pause reached and ended by a key, so that the run goes on at once.
Step pauseEnded() { return {"", "", true, false, " "}; }
// Types the GEDCOM name, then waits (not reading the screen) until the
// GEDCOM file is being written.
Step writing() { return {"OUT.GED\n", "", false, true, ""}; }

struct PhaseCase {
  std::string label;
  std::vector<Step> steps;
  bool large = false;     // the large input, whose writing outlasts the screen's buffer
  bool finished = false;  // the GEDCOM file is complete by then
};

struct ProgramCase {
  const ProgramUnderTest& program;
  std::vector<std::string> command;  // programCommand
  std::vector<PhaseCase> phases;
};

std::vector<Step> operator+(std::vector<Step> steps, const Step& step) {
  steps.push_back(step);
  return steps;
}

const char* const kHitAnyKey = "Hit any key to return to system";
const char* const kCardGedcomPrompt = "Example:  B:SMITH.GED    ";

std::vector<PhaseCase> cardPhases(bool stirpex) {
  const std::vector<Step> banner = {
      shows(stirpex ? "can handle 3000 marriages" : "can handle 2000 marriages")};
  const std::vector<Step> asked =
      banner + pauseEnded() + shows("", "Do you want to continue?  Y or N ");
  const std::vector<Step> cardFile = asked + shows("Y\n", "Example B:SMITH.CRD   ");
  std::vector<Step> gedcom;
  std::vector<PhaseCase> phases = {
      {"banner pause", banner + inPause()},
      {"continue question", asked},
      {"card file question", cardFile},
  };
  if (stirpex) {
    const std::vector<Step> header = cardFile + shows("SMITH.CRD\n", "push enter ");
    const std::vector<Step> structure = header + shows("\n", "press enter ");
    phases.push_back({"wait after the header", header});
    phases.push_back({"wait after the structure", structure});
    gedcom = structure + shows("\n", kCardGedcomPrompt);
  } else {
    gedcom = cardFile + shows("SMITH.CRD\n", kCardGedcomPrompt);
  }
  phases.push_back({"Gedcom question", gedcom});
  phases.push_back({"writing the records", gedcom + writing(), true});
  phases.push_back(
      {"pause after FINISHED", gedcom + shows("OUT.GED\n", "FINISHED") + inPause(), false, true});
  phases.push_back(
      {"wait after a report", cardFile + shows("NOFILE.CRD\n", kHitAnyKey) + inPause()});
  return phases;
}

std::vector<PhaseCase> arbolixPhases() {
  const std::vector<Step> banner = {shows("can handle 4000 names")};
  const std::vector<Step> asked =
      banner + pauseEnded() + shows("", "(Create new index files before running this program.)") +
      pauseEnded() + shows("", "Do you want to continue?  Y or N ");
  const std::vector<Step> drive =
      asked + shows("Y\n", "Which drive contains the Arbolix files and Indexes?  ");
  const std::vector<Step> gedcom = drive + shows("C:\\ARB\n", "Example:  B:SMITH.GED  ");
  return {
      {"banner pause", banner + inPause()},
      {"continue question", asked},
      {"drive question", drive},
      {"Gedcom question", gedcom},
      {"writing the records", gedcom + writing(), true},
      {"pause after FINISHED", gedcom + shows("OUT.GED\n", "FINISHED") + inPause(), false, true},
      {"wait after a report", drive + shows("C:\\NONE\n", kHitAnyKey) + inPause()},
  };
}

const std::vector<ProgramCase>& programCases() {
  const std::vector<ProgramUnderTest>& programs = programsUnderTest();
  static const std::vector<ProgramCase> all = {
      {programs[0], programs[0].command(), cardPhases(true)},
      {programs[1], programs[1].command(), cardPhases(false)},
      {programs[2], programs[2].command(), arbolixPhases()},
  };
  return all;
}

// The input files of a program: a few people, or enough that writing the
// GEDCOM file outlasts the screen's buffer.
const InputFiles& inputsOf(const ProgramCase& program, bool large) {
  static std::map<std::pair<std::string, bool>, InputFiles> made;
  auto [at, added] = made.try_emplace({program.program.name, large});
  if (added)
    at->second = large ? program.program.inputsOf(1300, 5000) : program.program.inputsOf(3, 2);
  return at->second;
}

void prepare(const ScratchFolder& folder, const ProgramCase& program, bool large) {
  for (const auto& [path, bytes] : inputsOf(program, large)) folder.write(path, bytes);
  folder.write("OUT.GED", kOldGedcom);
}

// The inputs (the top folder of each) and the GEDCOM file.
std::set<std::string> expectedNames(const ProgramCase& program) {
  std::set<std::string> names = {"OUT.GED"};
  for (const auto& [path, bytes] : program.program.inputs)
    names.insert(path.substr(0, path.find('/')));
  return names;
}

// Walks the steps; false (with a failure) when one is not reached.
bool reach(ProgramRun& run, const ScratchFolder& folder, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (!step.keys.empty()) run.type(step.keys);
    if (!step.screen.empty() && !run.waitForScreen(step.screen)) {
      ADD_FAILURE() << "the screen never showed \"" << step.screen << "\"; it ends with:\n"
                    << run.screen().substr(run.screen().size() > 300 ? run.screen().size() - 300
                                                                     : 0);
      return false;
    }
    if (step.keyMode && !run.waitUntil([&] { return run.inKeyMode(); }, true)) {
      ADD_FAILURE() << "the terminal never went into key mode";
      return false;
    }
    if (step.temporary && !run.waitUntil([&] { return run.writesIn(folder.path()); }, false)) {
      ADD_FAILURE() << "the GEDCOM file was never started";
      return false;
    }
    // The key is taken by the pause; the next step waits for what follows it.
    if (!step.keysAfter.empty()) run.type(step.keysAfter);
  }
  return true;
}

// The keys that stop and restart a terminal's output (flow control).
constexpr const char* kStopOutput = "\x13";
constexpr const char* kStartOutput = "\x11";

// The steps with the terminal's output stopped as the GEDCOM name is typed.
// A terminal gets every screen byte at once, so the program then waits in
// the first screen write after it has created the GEDCOM file, however fast
// it writes: the interrupt comes while the file is being written, never
// after it is complete.
std::vector<Step> withScreenHeld(std::vector<Step> steps) {
  for (Step& step : steps) {
    if (step.temporary) step.keys = kStopOutput + step.keys;
  }
  return steps;
}

// The steps without the pauses, for a run whose input is not a terminal.
std::vector<Step> withoutPauses(const std::vector<Step>& steps) {
  std::vector<Step> kept;
  for (const Step& step : steps) {
    if (!step.keyMode) kept.push_back(step);
  }
  return kept;
}

// How the test interrupts the program.
struct Interrupt {
  const char* label;
  int signal;         // what the program should end by
  const char* typed;  // the key typed on the terminal, else the signal is sent
  bool hangup;        // the terminal closed, else the signal sent
};

// Every signal that ends a process by default and that a user or the system
// sends to a converter: typed, the terminal gone, kill, a file-size limit
// (SIGXFSZ), timers.
constexpr Interrupt kInterrupts[] = {
    {"Ctrl-C typed", SIGINT, "\x03", false},       {"Ctrl-\\ typed", SIGQUIT, "\x1c", false},
    {"SIGHUP sent", SIGHUP, nullptr, false},       {"terminal closed", SIGHUP, nullptr, true},
    {"SIGTERM sent", SIGTERM, nullptr, false},     {"SIGQUIT sent", SIGQUIT, nullptr, false},
    {"SIGXFSZ sent", SIGXFSZ, nullptr, false},     {"SIGUSR1 sent", SIGUSR1, nullptr, false},
    {"SIGUSR2 sent", SIGUSR2, nullptr, false},     {"SIGALRM sent", SIGALRM, nullptr, false},
    {"SIGVTALRM sent", SIGVTALRM, nullptr, false},
};

// The screen without the terminal's echo of a typed interrupt key ("^C",
// "^\\"): the terminal sends the signal first and echoes the key after, so
// the echo can follow the last bytes the program wrote.
std::string_view withoutKeyEcho(std::string_view screen, const Interrupt& interrupt) {
  if (interrupt.typed == nullptr) return screen;
  const std::string echo = {'^', static_cast<char>(interrupt.typed[0] + 0x40)};
  if (screen.ends_with(echo)) screen.remove_suffix(echo.size());
  return screen;
}

// The screen without the terminal's echoes that may follow the program's
// last bytes: that of a typed interrupt key, and that of the GEDCOM name
// typed while the output was stopped, which the terminal sends once the
// output goes on, before or after what the clean-up writes.
std::string_view withoutEchoes(std::string_view screen, const Interrupt& interrupt,
                               const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (!step.temporary || !step.keys.starts_with(kStopOutput)) continue;
    std::string echo = step.keys.substr(std::string_view(kStopOutput).size());
    if (echo.ends_with('\n')) echo.insert(echo.size() - 1, "\r");
    for (;;) {
      const std::string_view before = screen;
      screen = withoutKeyEcho(screen, interrupt);
      if (screen.ends_with(echo)) screen.remove_suffix(echo.size());
      if (screen == before) break;
    }
  }
  return withoutKeyEcho(screen, interrupt);
}

bool sameMode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

// The files after a run that was interrupted: the inputs, and the GEDCOM
// file as it was before (or complete, when the run had finished it).
void expectNothingLeft(const ScratchFolder& folder, const ProgramCase& program,
                       const PhaseCase& phase) {
  EXPECT_EQ(folder.names(), expectedNames(program));
  const std::string target = folder.read("OUT.GED");
  if (phase.finished) {
    EXPECT_TRUE(target.starts_with("0 HEAD\r\n") && target.ends_with("\r\n0 TRLR\r\n")) << target;
  } else {
    EXPECT_EQ(target, kOldGedcom);
  }
}

TEST(Interrupts, SignalInEveryPhaseOnATerminalLeavesNothingBehind) {
  for (const ProgramCase& program : programCases()) {
    for (const PhaseCase& phase : program.phases) {
      for (const Interrupt& interrupt : kInterrupts) {
        SCOPED_TRACE(std::string(program.program.name) + ", " + phase.label + ", " +
                     interrupt.label);
        ScratchFolder folder;
        prepare(folder, program, phase.large);
        ProgramRun run = ProgramRun::onTerminal(program.command, folder.path());
        const termios before = run.modeAtStart();
        const std::vector<Step> steps = withScreenHeld(phase.steps);
        if (!reach(run, folder, steps)) continue;

        if (interrupt.typed != nullptr) {
          run.type(interrupt.typed);
        } else if (interrupt.hangup) {
          run.closeScreen();
        } else {
          run.sendSignal(interrupt.signal);
        }
        // The clean-up writes to the screen too: output stopped for the
        // writing phase goes on again.
        if (!interrupt.hangup) run.type(kStartOutput);
        const int status = run.waitForEnd();
        EXPECT_TRUE(endedBySignal(status, interrupt.signal)) << describeStatus(status);
        expectNothingLeft(folder, program, phase);
        if (!interrupt.hangup) {
          EXPECT_TRUE(sameMode(run.mode(), before));
          EXPECT_TRUE(withoutEchoes(run.screen(), interrupt, steps).ends_with(kColourReset))
              << run.screen().substr(run.screen().size() > 80 ? run.screen().size() - 80 : 0);
        }
      }
    }
  }
}

TEST(Interrupts, SignalInEveryPhaseOnPipesLeavesNothingBehind) {
  // Answers come through a pipe as the test writes them, so the program
  // waits at each question; pauses do not wait without a terminal, so the
  // phases of a pause are not reached.
  for (const ProgramCase& program : programCases()) {
    for (const PhaseCase& phase : program.phases) {
      if (phase.steps.back().keyMode) continue;
      for (const Interrupt& interrupt : kInterrupts) {
        if (interrupt.typed != nullptr || interrupt.hangup) continue;
        SCOPED_TRACE(std::string(program.program.name) + ", " + phase.label + ", " +
                     interrupt.label);
        ScratchFolder folder;
        prepare(folder, program, phase.large);
        ProgramRun run = ProgramRun::onPipes(program.command, folder.path());
        if (!reach(run, folder, withoutPauses(phase.steps))) continue;
        run.sendSignal(interrupt.signal);
        const int status = run.waitForEnd();
        EXPECT_TRUE(endedBySignal(status, interrupt.signal)) << describeStatus(status);
        expectNothingLeft(folder, program, phase);
      }
    }
  }
}

TEST(Interrupts, KilledWhileWritingLeavesNothingBehind) {
  // No handler runs for SIGKILL (nor for a power cut): the GEDCOM file being
  // written has no name until it is complete, so it goes with the process.
  for (const ProgramCase& program : programCases()) {
    for (const PhaseCase& phase : program.phases) {
      if (phase.label != "writing the records") continue;
      SCOPED_TRACE(program.program.name);
      ScratchFolder folder;
      prepare(folder, program, phase.large);
      ProgramRun run = ProgramRun::onPipes(program.command, folder.path());
      if (!reach(run, folder, withoutPauses(phase.steps))) continue;
      run.sendSignal(SIGKILL);
      const int status = run.waitForEnd();
      EXPECT_TRUE(endedBySignal(status, SIGKILL)) << describeStatus(status);
      expectNothingLeft(folder, program, phase);
    }
  }
}

TEST(Interrupts, TerminalClosedAtAQuestionEndsByHangUpEveryTime) {
  // The program waits in a read of the terminal when it goes away: the read
  // ends (end of input or EIO) at about the moment SIGHUP is sent, and the
  // ending must not depend on which comes first.
  constexpr int kRuns = 10;
  for (const ProgramCase& program : programCases()) {
    const PhaseCase* question = nullptr;
    for (const PhaseCase& phase : program.phases) {
      if (phase.label == "Gedcom question") question = &phase;
    }
    ASSERT_NE(question, nullptr);
    int byHangUp = 0;
    for (int k = 0; k < kRuns; ++k) {
      SCOPED_TRACE(std::string(program.program.name) + ", run " + std::to_string(k));
      ScratchFolder folder;
      prepare(folder, program, false);
      ProgramRun run = ProgramRun::onTerminal(program.command, folder.path());
      if (!reach(run, folder, question->steps)) break;
      run.closeScreen();
      const int status = run.waitForEnd();
      if (endedBySignal(status, SIGHUP)) ++byHangUp;
      EXPECT_TRUE(endedBySignal(status, SIGHUP)) << describeStatus(status);
      EXPECT_EQ(folder.names(), expectedNames(program));
    }
    EXPECT_EQ(byHangUp, kRuns) << program.program.name;
  }
}

TEST(Interrupts, TerminalClosedInAKeyWaitEndsByHangUpWithNoSignal) {
  // The program as the job of a shell: a hang-up signals only the shell
  // (the session leader), which passes nothing on, so the program learns of
  // it from its terminal alone, as it does whenever its SIGHUP comes later
  // than the terminal's end of input.
  for (const ProgramCase& program : programCases()) {
    for (const PhaseCase& phase : program.phases) {
      if (!phase.steps.back().keyMode) continue;
      SCOPED_TRACE(std::string(program.program.name) + ", " + phase.label);
      ScratchFolder folder;
      prepare(folder, program, phase.large);
      ProgramRun run = ProgramRun::asJob(program.command, folder.path());
      if (!reach(run, folder, phase.steps)) continue;
      run.closeScreen();
      const int status = run.waitForEnd();
      EXPECT_TRUE(endedBySignal(status, SIGHUP)) << describeStatus(status);
      expectNothingLeft(folder, program, phase);
    }
  }
}

TEST(Interrupts, ClosedScreenPipeLeavesNothingBehind) {
  struct Case {
    const char* label;
    size_t readFirst;   // bytes of the screen read before the pipe is closed
    bool whileWriting;  // the screen read up to the GEDCOM name, then closed once the file is begun
  };
  const Case cases[] = {
      {"closed at the start", 0, false},
      {"closed after a screenful, as head does", 1000, false},
      {"closed while the GEDCOM file is written", 0, true},
  };
  for (const ProgramCase& program : programCases()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(program.program.name) + ", " + c.label);
      ScratchFolder folder;
      prepare(folder, program, true);
      ScratchFolder answers;
      answers.write("ANSWERS", program.program.answers);
      ProgramRun run = ProgramRun::onPipe(program.command, folder.path(), answers / "ANSWERS");
      if (c.readFirst > 0) {
        ASSERT_TRUE(run.waitUntil([&] { return run.screen().size() >= c.readFirst; }, true));
      }
      if (c.whileWriting) {
        // The pipe holds one page, so the screen of the records fills it.
        ASSERT_TRUE(run.waitForScreen("OUT.GED\n"));
        ASSERT_TRUE(run.waitUntil([&] { return run.writesIn(folder.path()); }, false));
      }
      run.closeScreen();
      const int status = run.waitForEnd();
      EXPECT_TRUE(endedBySignal(status, SIGPIPE)) << describeStatus(status);
      EXPECT_EQ(folder.names(), expectedNames(program));
      EXPECT_EQ(folder.read("OUT.GED"), kOldGedcom);
    }
  }
}

}  // namespace
}  // namespace gedconv::test
