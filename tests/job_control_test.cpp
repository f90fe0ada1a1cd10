// A running program stopped with Ctrl-Z and continued by its shell, at each
// kind of wait: while it is stopped the terminal has its own mode and
// colours, as the shell expects; continued, the program takes its mode and
// colours again and redraws nothing, so that a key wait takes one key,
// unechoed, although the shell has put the terminal in line mode meanwhile.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "cardconv/testing/card_encoder.h"
#include "platform/screen_sequences.h"
#include "platform/testing/program_run.h"
#include "platform/testing/scratch_folder.h"
#include "tests/testing/programs_under_test.h"

namespace gedconv::test {
namespace {

constexpr const char* kCtrlZ = "\x1a";

bool sameMode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

// The screen from `from` on without the terminal's echo of Ctrl-Z, which
// it sends after the stop signal, before or after what the program writes.
std::string screenSince(const ProgramRun& run, size_t from) {
  std::string part = run.screen().substr(from);
  for (size_t at; (at = part.find("^Z")) != std::string::npos;) part.erase(at, 2);
  return part;
}

// One wait of STXGED, reached by typing answers; each step shows all that
// the program writes before it waits (the terminal ends lines with CR LF).
struct WaitCase {
  const char* label;
  std::string cardFile;                                    // SMITH.CRD
  std::vector<std::pair<std::string, std::string>> steps;  // typed, then shown
  bool keyWait;            // a wait in single-key mode, else a line question
  std::string typedAfter;  // typed once continued
  std::string shownAfter;  // the screen after the continue
  int exitCode;            // once the wait is over, the run ends with it
};

const char* const kBanner = "can handle 3000 marriages";
const char* const kContinue = "Do you want to continue?  Y or N ";
const char* const kCardFilePrompt = "Example B:SMITH.CRD   ";

std::vector<WaitCase> waitCases() {
  const std::string cards = programsUnderTest()[0].inputsOf(3, 2).at("SMITH.CRD");
  // A card size below 1: the structure detection fails at once, with its
  // pause of ten seconds.
  const std::string noStructure = CardFileBuilder::stirpex(0).person(1, {}).bytes();
  const std::vector<std::pair<std::string, std::string>> toContinue = {{"", kBanner},
                                                                       {" ", kContinue}};
  std::vector<std::pair<std::string, std::string>> toReport = toContinue;
  toReport.push_back({"Y\n", kCardFilePrompt});
  toReport.push_back({"NOFILE.CRD\n", "Hit any key to return to system\r\n"});
  std::vector<std::pair<std::string, std::string>> toPause = toContinue;
  toPause.push_back({"Y\n", kCardFilePrompt});
  toPause.push_back({"SMITH.CRD\n", "push enter "});
  toPause.push_back({"\n", "together with a description of the problem.\r\n"});
  return {
      {"line question", cards, toContinue, false, "Y\n",
       std::string(kScreenColours) +
           "Y\r\n\r\nWhat is the name of the file to read?  \r\n                  " +
           kCardFilePrompt,
       -1},
      {"key wait", cards, toReport, true, "x",
       std::string(kScreenColours) + std::string(kColourReset), 1},
      {"timed pause", noStructure, toPause, true, "x",
       std::string(kScreenColours) + std::string(kColourReset), 1},
  };
}

void stopAndContinue(const WaitCase& c) {
  const ProgramUnderTest& program = programsUnderTest()[0];
  ScratchFolder folder;
  folder.write("SMITH.CRD", c.cardFile);
  ProgramRun run = ProgramRun::asJob(program.command(), folder.path());
  bool reached = true;
  for (const auto& [typed, shown] : c.steps) {
    // The banner's pause takes its key only once it waits for one.
    if (typed == " ") reached = run.waitUntil([&] { return run.inKeyMode(); }, true);
    if (!typed.empty()) run.type(typed);
    reached = reached && run.waitForScreen(shown);
    if (!reached) break;
  }
  ASSERT_TRUE(reached) << run.screen();
  if (c.keyWait) {
    ASSERT_TRUE(run.waitUntil([&] { return run.inKeyMode(); }, true));
  }

  const size_t stoppedAt = run.screen().size();
  run.type(kCtrlZ);
  ASSERT_TRUE(run.waitForStop());
  // Stopped: the terminal as the program found it.
  run.waitUntil([&] { return screenSince(run, stoppedAt) == kColourReset; }, true,
                std::chrono::seconds(2));
  EXPECT_TRUE(sameMode(run.mode(), run.modeAtStart()));
  EXPECT_EQ(screenSince(run, stoppedAt), kColourReset);

  run.continueInForeground();
  const size_t continuedAt = run.screen().size();
  ASSERT_TRUE(run.waitUntil(
      [&] { return screenSince(run, continuedAt).starts_with(kScreenColours); }, true))
      << screenSince(run, stoppedAt);
  EXPECT_EQ(run.inKeyMode(), c.keyWait);

  run.type(c.typedAfter);
  if (c.exitCode >= 0) {
    const int status = run.waitForEnd();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.exitCode) << describeStatus(status);
    EXPECT_EQ(screenSince(run, continuedAt), c.shownAfter);
  } else {
    EXPECT_TRUE(run.waitForScreen(c.shownAfter));
    EXPECT_EQ(screenSince(run, continuedAt), c.shownAfter);
    run.sendSignal(SIGTERM);
    EXPECT_TRUE(endedBySignal(run.waitForEnd(), SIGTERM));
  }
  EXPECT_TRUE(sameMode(run.mode(), run.modeAtStart()));
}

TEST(JobControl, StopAndContinueAtEachWait) {
  for (const WaitCase& c : waitCases()) {
    SCOPED_TRACE(c.label);
    stopAndContinue(c);
  }
}

}  // namespace
}  // namespace gedconv::test
