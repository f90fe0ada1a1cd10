#include "platform/posix/signal_cleanup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "base/run_end.h"
#include "platform/file_calls.h"
#include "platform/host_file_system.h"
#include "platform/posix/posix_console.h"
#include "platform/testing/named_file_calls.h"
#include "platform/testing/scratch_folder.h"

namespace gedconv {
namespace {

using test::ScratchFolder;

struct SignalCase {
  const char* label;
  int signal;
};
const SignalCase kSignals[] = {
    {"SIGINT", SIGINT},     {"SIGHUP", SIGHUP},     {"SIGTERM", SIGTERM},     {"SIGPIPE", SIGPIPE},
    {"SIGQUIT", SIGQUIT},   {"SIGXFSZ", SIGXFSZ},   {"SIGXCPU", SIGXCPU},     {"SIGUSR1", SIGUSR1},
    {"SIGUSR2", SIGUSR2},   {"SIGALRM", SIGALRM},   {"SIGVTALRM", SIGVTALRM}, {"SIGPROF", SIGPROF},
    {"SIGRTMIN", SIGRTMIN}, {"SIGRTMAX", SIGRTMAX},
};

// Starts the output file in `folder`, writes part of it out, then sends
// the process `signal`.
void interruptWhileWriting(const std::string& folder, int signal) {
  // Under its temporary name, which the handler must remove.
  static test::NamedFileCalls calls;
  auto fileSystem = makeHostFileSystem(calls, folder);
  std::unique_ptr<OutputFile> output = fileSystem->createOutput("OUT.GED");
  for (int piece = 0; piece < 300; ++piece) output->write(std::string(1000, 'g'));
  kill(getpid(), signal);
  std::fputs("signal did not end the process", stderr);
  _exit(0);
}

TEST(SignalCleanup, RemovesTheUnfinishedOutputAndEndsByTheSignal) {
  for (const SignalCase& c : kSignals) {
    for (bool targetExists : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (targetExists ? ", existing target" : ", new target"));
      ScratchFolder folder;
      if (targetExists) folder.write("OUT.GED", "old file");
      EXPECT_EXIT(interruptWhileWriting(folder.path(), c.signal),
                  ::testing::KilledBySignal(c.signal), "^$");
      EXPECT_EQ(folder.names(),
                targetExists ? std::set<std::string>{"OUT.GED"} : std::set<std::string>{});
      if (targetExists) {
        EXPECT_EQ(folder.read("OUT.GED"), "old file");
      }
    }
  }
}

TEST(SignalCleanup, ScreenGoneMidRunRemovesTheOutput) {
  // Standard output is a pipe whose reader went away: the console's next
  // write raises SIGPIPE.
  ScratchFolder folder;
  folder.write("OUT.GED", "old file");
  auto run = [&] {
    int ends[2];
    if (pipe(ends) != 0) _exit(2);
    close(ends[0]);
    std::unique_ptr<Console> console = makeConsoleOn(STDIN_FILENO, ends[1]);
    test::NamedFileCalls calls;
    auto fileSystem = makeHostFileSystem(calls, folder.path());
    std::unique_ptr<OutputFile> output = fileSystem->createOutput("OUT.GED");
    output->write(std::string(100000, 'g'));
    console->write(" 17 ");
    console->pause(0);  // sends what was gathered
    _exit(0);
  };
  EXPECT_EXIT(run(), ::testing::KilledBySignal(SIGPIPE), "^$");
  EXPECT_EQ(folder.names(), (std::set<std::string>{"OUT.GED"}));
  EXPECT_EQ(folder.read("OUT.GED"), "old file");
}

int undoReport = -1;
char undoLooksAt[kSignalPathCapacity];
void reportUndo() {
  std::string_view report = access(undoLooksAt, F_OK) == 0 ? "undo, file there" : "undo, file gone";
  ssize_t ignored = write(undoReport, report.data(), report.size());
  (void)ignored;
}

TEST(SignalCleanup, RunsTheTerminalUndoFirst) {
  for (const SignalCase& c : kSignals) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    auto run = [&] {
      // The undo sees the temporary file still there: the terminal is put
      // right before anything else happens.
      undoReport = fileno(stderr);
      std::snprintf(undoLooksAt, sizeof undoLooksAt, "%s", (folder / "T").c_str());
      installSignalCleanup();
      setSignalTerminalUndo(reportUndo);
      folder.write("T", "t");
      {
        SignalsHeld held;
        setSignalTemporaryFile(folder / "T");
      }
      raise(c.signal);
      _exit(0);
    };
    EXPECT_EXIT(run(), ::testing::KilledBySignal(c.signal), "^undo, file there$");
    EXPECT_TRUE(folder.names().empty());
  }
}

// Uses up the stack: each call keeps a frame that the next one reads.
int deeper(volatile int* above) {
  volatile int frame[64] = {*above};
  if (frame[0] >= 0) return deeper(frame) + frame[1];
  return 0;
}

// A fault of the process itself, each as it really comes about where that
// is defined behaviour, else raised.
struct CrashCase {
  const char* label;
  int signal;
  void (*crash)();
};
const CrashCase kCrashes[] = {
    {"trap instruction", SIGILL, [] { __builtin_trap(); }},
    {"abort", SIGABRT, [] { std::abort(); }},
    {"SIGSEGV", SIGSEGV, [] { raise(SIGSEGV); }},
    {"stack overflow", SIGSEGV,
     [] {
       volatile int start = 1;
       deeper(&start);
     }},
    {"SIGBUS", SIGBUS, [] { raise(SIGBUS); }},
    {"SIGFPE", SIGFPE, [] { raise(SIGFPE); }},
};

TEST(SignalCleanup, CrashPutsTheTerminalRightAndRemovesTheOutput) {
  for (const CrashCase& c : kCrashes) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    folder.write("OUT.GED", "old file");
    auto run = [&] {
      // No core file in the test's folder.
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      undoReport = fileno(stderr);
      std::snprintf(undoLooksAt, sizeof undoLooksAt, "%s", (folder / "OUT.GED").c_str());
      setSignalTerminalUndo(reportUndo);
      test::NamedFileCalls calls;
      auto fileSystem = makeHostFileSystem(calls, folder.path());
      std::unique_ptr<OutputFile> output = fileSystem->createOutput("OUT.GED");
      for (int piece = 0; piece < 300; ++piece) output->write(std::string(1000, 'g'));
      c.crash();
      _exit(0);
    };
    EXPECT_EXIT(run(), ::testing::KilledBySignal(c.signal), "undo, file there");
    EXPECT_EQ(folder.names(), std::set<std::string>{"OUT.GED"});
    EXPECT_EQ(folder.read("OUT.GED"), "old file");
  }
}

// Under a limit on the size of the files the process writes, the system
// refuses the write that goes past it and raises SIGXFSZ in the process:
// the write fails, as on a full disk, and the process goes on. SIGXFSZ that
// another process sends still ends it.
TEST(SignalCleanup, FileSizeLimitFailsTheWriteAndEndsNothing) {
  for (bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed output" : "named output");
    ScratchFolder folder;
    folder.write("OUT.GED", "old file");
    auto run = [&] {
      const rlimit limit{1000, 1000};
      setrlimit(RLIMIT_FSIZE, &limit);
      test::NamedFileCalls namedCalls;
      auto fileSystem = makeHostFileSystem(unnamed ? systemFileCalls() : namedCalls, folder.path());
      try {
        std::unique_ptr<OutputFile> output = fileSystem->createOutput("OUT.GED");
        output->write(std::string(200000, 'g'));
        output->commit();
      } catch (const RunEnd& end) {
        std::fputs(end.what(), stderr);
        _exit(3);
      }
      _exit(0);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(3), "^Disk full$");
    EXPECT_EQ(folder.names(), std::set<std::string>{"OUT.GED"});
    EXPECT_EQ(folder.read("OUT.GED"), "old file");
  }
  auto sentByAnother = [] {
    const rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    installSignalCleanup();
    const pid_t sender = fork();
    if (sender == 0) {
      kill(getppid(), SIGXFSZ);
      _exit(0);
    }
    waitpid(sender, nullptr, 0);
    sleep(10);
    _exit(0);
  };
  EXPECT_EXIT(sentByAnother(), ::testing::KilledBySignal(SIGXFSZ), "^$");
}

TEST(SignalCleanup, ClearedFileIsLeftAlone) {
  ScratchFolder folder;
  folder.write("KEEP", "k");
  auto run = [&] {
    installSignalCleanup();
    {
      SignalsHeld held;
      setSignalTemporaryFile(folder / "KEEP");
      clearSignalTemporaryFile();
    }
    raise(SIGTERM);
    _exit(0);
  };
  EXPECT_EXIT(run(), ::testing::KilledBySignal(SIGTERM), "^$");
  EXPECT_EQ(folder.read("KEEP"), "k");
}

TEST(SignalCleanup, HeldSignalWaitsForTheEndOfTheHold) {
  auto run = [] {
    installSignalCleanup();
    {
      SignalsHeld outer;
      {
        SignalsHeld inner;
        raise(SIGTERM);
      }
      std::fputs("held", stderr);
    }
    std::fputs(" - not held", stderr);
    _exit(0);
  };
  EXPECT_EXIT(run(), ::testing::KilledBySignal(SIGTERM), "^held$");
}

TEST(SignalCleanup, SignalIgnoredAtStartStaysIgnored) {
  // A fresh process, so that no earlier test has installed the handler.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto run = [] {
    signal(SIGHUP, SIG_IGN);
    installSignalCleanup();
    raise(SIGHUP);
    struct sigaction term {};
    sigaction(SIGTERM, nullptr, &term);
    _exit(term.sa_handler == SIG_DFL ? 3 : 7);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(7), "^$");
}

TEST(SignalCleanup, PathsThatCannotBeHeld) {
  SignalsHeld held;
  EXPECT_FALSE(setSignalTemporaryFile(std::string(kSignalPathCapacity, 'p')));
  EXPECT_FALSE(setSignalTemporaryFile(std::string("a\0b", 3)));
  EXPECT_TRUE(setSignalTemporaryFile(std::string(kSignalPathCapacity - 1, 'p')));
  clearSignalTemporaryFile();
}

}  // namespace
}  // namespace gedconv
