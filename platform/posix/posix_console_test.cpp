#include "platform/posix/posix_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/file_calls.h"
#include "platform/host_file_system.h"
#include "platform/posix/terminal.h"
#include "platform/system.h"
#include "platform/testing/end_of.h"
#include "platform/testing/named_file_calls.h"
#include "platform/testing/scratch_folder.h"

namespace gedconv {
namespace {

using test::endOf;
using test::ScratchFolder;
using Clock = std::chrono::steady_clock;

int64_t millisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// ---- Plain rendering: input and output are files ---------------------------

// Runs `body` on a console whose input is a file holding `input` and whose
// output is a file; returns every byte the console sent.
std::string plainTranscript(const std::string& input, const std::function<void(Console&)>& body) {
  ScratchFolder folder;
  folder.write("in", input);
  int in = open((folder / "in").c_str(), O_RDONLY);
  int out = open((folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  {
    std::unique_ptr<Console> console = makeConsoleOn(in, out);
    body(*console);
  }
  close(in);
  close(out);
  return folder.read("out");
}

TEST(PlainConsole, ReadsLinesAndEchoesThem) {
  struct Case {
    const char* label;
    std::string input;
    std::vector<std::string> lines;
    std::string transcript;
  };
  const Case cases[] = {
      {"line ended by LF", "Y\n", {"Y"}, "Y\n"},
      {"line ended by CR LF", "Y\r\n", {"Y"}, "Y\n"},
      {"CR elsewhere is part of the line", "A\rB\n", {"A\rB"}, "A\rB\n"},
      {"CR before CR LF", "X\r\r\n", {"X\r"}, "X\r\n"},
      {"last line without LF", "one\ntwo", {"one", "two"}, "one\ntwo\n"},
      {"last line ending in CR alone", "B:X.GED\r", {"B:X.GED\r"}, "B:X.GED\r\n"},
      {"empty lines", "\n\r\n", {"", ""}, "\n\n"},
      {"no input at all", "", {}, ""},
      {"blanks and bytes kept",
       std::string("  a, \"b\"\t\xe9\0z\n", 13),
       {std::string("  a, \"b\"\t\xe9\0z", 12)},
       std::string("  a, \"b\"\t\xe9\0z\n", 13)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> lines;
    std::string transcript = plainTranscript(c.input, [&](Console& console) {
      while (std::optional<std::string> line = console.readLine()) lines.push_back(*line);
      // The end of input stays the end.
      EXPECT_EQ(console.readLine(), std::nullopt);
    });
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(transcript, c.transcript);
  }
}

TEST(PlainConsole, LineLongerThanOneRead) {
  const std::string longLine(10000, 'x');
  std::string transcript = plainTranscript(longLine + "\r\nshort\n", [&](Console& console) {
    EXPECT_EQ(console.readLine(), longLine);
    EXPECT_EQ(console.readLine(), "short");
    EXPECT_EQ(console.readLine(), std::nullopt);
  });
  EXPECT_EQ(transcript, longLine + "\nshort\n");
}

TEST(PlainConsole, SendsBytesAsTheyAreAndNothingElse) {
  std::string transcript = plainTranscript("", [](Console& console) {
    console.clearScreen();
    console.write("Do you want to continue?  Y or N ");
    console.write(std::string("\r 12 \n\a\0\xff", 9));
    console.write("");
    console.clearScreen();
  });
  EXPECT_EQ(transcript, std::string("Do you want to continue?  Y or N \r 12 \n\a\0\xff", 42));
}

// What a pipe has received so far, without waiting.
std::string drainPipe(int readEnd) {
  std::string received;
  char chunk[256];
  for (;;) {
    ssize_t got = read(readEnd, chunk, sizeof chunk);
    if (got <= 0) return received;
    received.append(chunk, static_cast<size_t>(got));
  }
}

TEST(PlainConsole, GathersScreenBytesUntilTheProgramWaits) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
  int in = open("/dev/null", O_RDONLY);
  {
    std::unique_ptr<Console> console = makeConsoleOn(in, ends[1]);
    // Its callers may hold back their bytes as well, up to the same moments.
    EXPECT_TRUE(console->holdsBackWrites());
    for (int card = 1; card <= 100; ++card) console->write(" 1 \n");
    EXPECT_EQ(drainPipe(ends[0]), "");
    console->pause(2);
    EXPECT_EQ(drainPipe(ends[0]).size(), 400u);
    console->write("FINISHED\n");
    EXPECT_EQ(console->readLine(), std::nullopt);
    EXPECT_EQ(drainPipe(ends[0]), "FINISHED\n");
    console->write("left at the end");
  }
  EXPECT_EQ(drainPipe(ends[0]), "left at the end");
  close(in);
  close(ends[0]);
  close(ends[1]);
}

TEST(PlainConsole, KeepsEveryByteInOrderThroughLongRuns) {
  // Texts of every length from 1 to 97 bytes, each of its own letter, and
  // now and then one longer than all that is gathered at a time: the
  // gathering fills up at every place, and long texts pass through it.
  std::string sent;
  std::string transcript = plainTranscript("", [&](Console& console) {
    for (int k = 0; k < 6000; ++k) {
      size_t length = k % 1000 == 999 ? 40000 + static_cast<size_t>(k) : 1 + k % 97;
      std::string text(length, static_cast<char>('A' + k % 26));
      console.write(text);
      sent += text;
    }
  });
  EXPECT_EQ(transcript.size(), sent.size());
  EXPECT_TRUE(transcript == sent);
}

TEST(PlainConsole, PausesNeitherWaitNorRead) {
  std::string transcript = plainTranscript("first\nsecond\nthird\n", [](Console& console) {
    Clock::time_point start = Clock::now();
    console.pause(5);
    EXPECT_EQ(console.readLine(), "first");
    // The console has read ahead; the waits take nothing from that either.
    console.pause(5);
    console.waitForKey();
    console.pause(0);
    EXPECT_EQ(console.readLine(), "second");
    EXPECT_LT(millisecondsSince(start), 500);
  });
  EXPECT_EQ(transcript, "first\nsecond\n");
}

TEST(PlainConsole, ScreenThatCannotBeWrittenEndsTheRun) {
  ScratchFolder folder;
  folder.write("in", "");
  int in = open((folder / "in").c_str(), O_RDONLY);
  {
    // Standard output opened for reading only: every write is refused.
    std::unique_ptr<Console> console = makeConsoleOn(in, in);
    // A screen that is not a terminal gets what was gathered at the next
    // wait; the failure shows there.
    EXPECT_EQ(endOf([&] {
                console->write("FINISHED");
                console->pause(0);
              }),
              "Device I/O error");
    // Clearing the plain screen sends nothing, so nothing can fail.
    EXPECT_EQ(endOf([&] { console->clearScreen(); }), "completed");
  }
  int full = open("/dev/full", O_WRONLY);
  if (full >= 0) {
    std::unique_ptr<Console> console = makeConsoleOn(in, full);
    EXPECT_EQ(endOf([&] {
                console->write("Reading person number ");
                console->readLine();
              }),
              "Disk full");
    // The echo of an answer goes to the screen too.
    EXPECT_EQ(endOf([&] { console->readLine(); }), "completed");
    console.reset();
    close(full);
  }
  close(in);
}

TEST(PlainConsole, InputThatCannotBeReadEndsTheRun) {
  ScratchFolder folder;
  int in = open(folder.path().c_str(), O_RDONLY);  // a folder: reading it fails
  int out = open("/dev/null", O_WRONLY);
  std::unique_ptr<Console> console = makeConsoleOn(in, out);
  EXPECT_EQ(endOf([&] { console->readLine(); }), "Device I/O error");
  console.reset();
  close(in);
  close(out);
}

// ---- Terminal rendering: a child process on a pseudo-terminal ---------------

// A child process whose standard input, output and error are the terminal
// side of a new pseudo-terminal. The test keeps both sides open, so it can
// read what the child sent and look at the terminal's mode at any time.
class TerminalChild {
 public:
  explicit TerminalChild(const std::function<void()>& body) {
    if (openpty(&master_, &terminal_, nullptr, nullptr, nullptr) != 0) {
      ADD_FAILURE() << "no pseudo-terminal";
      return;
    }
    before_ = mode();
    // Nothing the test process still holds back may reach the child's screen.
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      ioctl(terminal_, TIOCSCTTY, 0);
      dup2(terminal_, STDIN_FILENO);
      dup2(terminal_, STDOUT_FILENO);
      dup2(terminal_, STDERR_FILENO);
      close(master_);
      close(terminal_);
      try {
        body();
      } catch (...) {
        _exit(98);
      }
      _exit(0);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }

  ~TerminalChild() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (terminal_ >= 0) close(terminal_);
  }
  TerminalChild(const TerminalChild&) = delete;
  TerminalChild& operator=(const TerminalChild&) = delete;

  pid_t pid() const { return pid_; }

  // The terminal's mode now, and as it was before the child started.
  struct termios mode() const {
    struct termios now {};
    tcgetattr(terminal_, &now);
    return now;
  }
  const struct termios& modeBefore() const { return before_; }

  // Waits until the terminal is in key-wait mode (no line mode, no echo),
  // or back in line mode. False when that does not happen within 5 s.
  bool waitForKeyMode(bool keyMode) {
    Clock::time_point start = Clock::now();
    while (millisecondsSince(start) < 5000) {
      bool lineMode = (mode().c_lflag & ICANON) != 0;
      if (lineMode != keyMode) return true;
      drain(5);
    }
    return false;
  }

  // Waits until the output holds `text`; false after 5 s.
  bool waitForOutput(const std::string& text) {
    Clock::time_point start = Clock::now();
    while (output_.find(text) == std::string::npos) {
      if (millisecondsSince(start) > 5000) return false;
      drain(5);
    }
    return true;
  }

  // What a user types.
  void type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Waits for the child to end (at most 10 s) and returns its status.
  int finish() {
    Clock::time_point start = Clock::now();
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (millisecondsSince(start) > 10000) {
        ADD_FAILURE() << "child still running";
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      drain(5);
    }
    status_ = status;
    drain(50);
    return status;
  }

  // Every byte the terminal received, as the line discipline passed it on.
  const std::string& output() const { return output_; }

 private:
  void drain(int waitMilliseconds) {
    struct pollfd ready {};
    ready.fd = master_;
    ready.events = POLLIN;
    if (poll(&ready, 1, waitMilliseconds) <= 0) return;
    char bytes[4096];
    ssize_t got;
    while ((got = read(master_, bytes, sizeof bytes)) > 0)
      output_.append(bytes, static_cast<size_t>(got));
  }

  int master_ = -1;
  int terminal_ = -1;
  pid_t pid_ = -1;
  struct termios before_ {};
  std::optional<int> status_;
  std::string output_;
};

void expectSameMode(const struct termios& a, const struct termios& b) {
  EXPECT_EQ(a.c_iflag, b.c_iflag);
  EXPECT_EQ(a.c_oflag, b.c_oflag);
  EXPECT_EQ(a.c_cflag, b.c_cflag);
  EXPECT_EQ(a.c_lflag, b.c_lflag);
  EXPECT_EQ(a.c_cc[VMIN], b.c_cc[VMIN]);
  EXPECT_EQ(a.c_cc[VTIME], b.c_cc[VTIME]);
}

bool exitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

const std::string kSetUp(kScreenSetUp);
const std::string kReset(kColourReset);

TEST(TerminalConsole, ClearsInColourAndResetsAtTheEnd) {
  TerminalChild child([] {
    std::unique_ptr<Console> console = makeSystemConsole();
    // A terminal holds nothing back, and nobody may hold back for it.
    if (console->holdsBackWrites()) std::exit(3);
    console->clearScreen();
    console->write("This program\n\a 7 \r 8 ");
  });
  EXPECT_TRUE(exitedWith(child.finish(), 0));
  // The terminal turns each line end into CR LF on its way to the screen.
  EXPECT_EQ(child.output(), kSetUp + "This program\r\n\a 7 \r 8 " + kReset);
}

Console* consoleLeftAtExit = nullptr;

TEST(TerminalConsole, ResetsColoursAtExitWithoutItsDestruction) {
  TerminalChild child([] {
    consoleLeftAtExit = makeSystemConsole().release();
    consoleLeftAtExit->clearScreen();
    consoleLeftAtExit->write("FINISHED\n");
    std::exit(0);
  });
  EXPECT_TRUE(exitedWith(child.finish(), 0));
  EXPECT_EQ(child.output(), kSetUp + "FINISHED\r\n" + kReset);
}

TEST(TerminalConsole, TerminalEchoesTheLineAndTheProgramDoesNot) {
  TerminalChild child([] {
    std::unique_ptr<Console> console = makeSystemConsole();
    console->write("Which drive?  ");
    std::optional<std::string> line = console->readLine();
    console->write("[" + line.value_or("(end)") + "]\n");
    line = console->readLine();
    console->write("[" + line.value_or("(end)") + "]\n");
  });
  ASSERT_TRUE(child.waitForOutput("Which drive?  "));
  child.type("b:\r");  // Enter sends CR; the terminal makes it the line end
  ASSERT_TRUE(child.waitForOutput("[b:]"));
  child.type("\x04");  // Ctrl-D on an empty line: end of input
  EXPECT_TRUE(exitedWith(child.finish(), 0));
  EXPECT_EQ(child.output(), "Which drive?  b:\r\n[b:]\r\n[(end)]\r\n" + kReset);
}

TEST(TerminalConsole, KeyEndsThePauseEarlyAndIsConsumed) {
  struct Case {
    const char* label;
    std::string key;
  };
  const Case cases[] = {
      {"letter", "Q"},
      {"Enter", "\r"},
      {"arrow key, three bytes", "\x1b[A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TerminalChild child([] {
      std::unique_ptr<Console> console = makeSystemConsole();
      console->write("pausing\n");
      Clock::time_point start = Clock::now();
      console->pause(5);
      int64_t waited = millisecondsSince(start);
      std::optional<std::string> line = console->readLine();
      console->write((waited < 1500 ? "early" : "late: " + std::to_string(waited)) + " [" +
                     line.value_or("(end)") + "]\n");
    });
    ASSERT_TRUE(child.waitForKeyMode(true));
    struct termios during = child.mode();
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_NE(during.c_lflag & ISIG, 0u);  // Ctrl-C still interrupts
    child.type(c.key);
    ASSERT_TRUE(child.waitForKeyMode(false));
    expectSameMode(child.mode(), child.modeBefore());
    child.type("next\r");
    EXPECT_TRUE(exitedWith(child.finish(), 0));
    // The key was not echoed and did not reach the next line.
    EXPECT_EQ(child.output(), "pausing\r\nnext\r\nearly [next]\r\n" + kReset);
  }
}

TEST(TerminalConsole, PauseRunsItsTimeWithoutAKey) {
  TerminalChild child([] {
    std::unique_ptr<Console> console = makeSystemConsole();
    Clock::time_point start = Clock::now();
    console->pause(1);
    int64_t waited = millisecondsSince(start);
    console->write(waited >= 950 && waited < 3000 ? "one second\n"
                                                  : "waited " + std::to_string(waited) + "\n");
  });
  EXPECT_TRUE(exitedWith(child.finish(), 0));
  EXPECT_EQ(child.output(), "one second\r\n" + kReset);
  expectSameMode(child.mode(), child.modeBefore());
}

TEST(TerminalConsole, WaitForKeyWaitsForOneKey) {
  TerminalChild child([] {
    std::unique_ptr<Console> console = makeSystemConsole();
    console->write("Hit any key to return to system\n");
    console->waitForKey();
    console->write("done\n");
  });
  ASSERT_TRUE(child.waitForKeyMode(true));
  // No time limit: still waiting after a while.
  usleep(200 * 1000);
  EXPECT_EQ(child.output().find("done"), std::string::npos);
  child.type("x");
  EXPECT_TRUE(exitedWith(child.finish(), 0));
  EXPECT_EQ(child.output(), "Hit any key to return to system\r\ndone\r\n" + kReset);
  expectSameMode(child.mode(), child.modeBefore());
}

TEST(TerminalConsole, AnswersFromAFileOnATerminalScreen) {
  ScratchFolder folder;
  folder.write("answers", "Y\r\nB:SMITH.CRD\n");
  TerminalChild child([&] {
    int answers = open((folder / "answers").c_str(), O_RDONLY);
    dup2(answers, STDIN_FILENO);
    close(answers);
    std::unique_ptr<Console> console = makeSystemConsole();
    console->clearScreen();
    console->write("? ");
    console->readLine();
    Clock::time_point start = Clock::now();
    console->pause(5);
    console->waitForKey();
    if (millisecondsSince(start) > 500) console->write("waited");
    console->write("? ");
    console->readLine();
  });
  EXPECT_TRUE(exitedWith(child.finish(), 0));
  // Input that is not a terminal is echoed, and pauses do not wait.
  EXPECT_EQ(child.output(), kSetUp + "? Y\r\n? B:SMITH.CRD\r\n" + kReset);
}

TEST(TerminalConsole, SignalDuringAPauseRestoresTheTerminalAndRemovesTheOutput) {
  struct Case {
    const char* label;
    int signal;
  };
  const Case cases[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    folder.write("OUT.GED", "old file");
    TerminalChild child([&] {
      std::unique_ptr<Console> console = makeSystemConsole();
      // Under its temporary name, which the handler must remove.
      test::NamedFileCalls calls;
      auto fileSystem = makeHostFileSystem(calls, folder.path());
      std::unique_ptr<OutputFile> output = fileSystem->createOutput("out.ged");
      output->write(std::string(3 * kOutputBufferSize, 'g'));
      console->clearScreen();
      console->write("PROBLEM\n");
      console->pause(10);
      console->write("not interrupted\n");
    });
    ASSERT_TRUE(child.waitForKeyMode(true));
    EXPECT_EQ(folder.names().size(), 2u);  // the target and the temporary file
    kill(child.pid(), c.signal);
    int status = child.finish();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
    expectSameMode(child.mode(), child.modeBefore());
    EXPECT_EQ(child.output(), kSetUp + "PROBLEM\r\n" + kReset);
    EXPECT_EQ(folder.names(), (std::set<std::string>{"OUT.GED"}));
    EXPECT_EQ(folder.read("OUT.GED"), "old file");
  }
}

TEST(TerminalConsole, CtrlCTypedDuringAPause) {
  TerminalChild child([] {
    std::unique_ptr<Console> console = makeSystemConsole();
    console->pause(10);
    console->write("not interrupted\n");
  });
  ASSERT_TRUE(child.waitForKeyMode(true));
  child.type("\x03");
  int status = child.finish();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "status " << status;
  expectSameMode(child.mode(), child.modeBefore());
  EXPECT_EQ(child.output().find("not interrupted"), std::string::npos);
  EXPECT_TRUE(child.output().ends_with(kReset)) << child.output();
}

}  // namespace
}  // namespace gedconv
