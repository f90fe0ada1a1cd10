#include "platform/posix/signal_cleanup.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gedconv {

namespace {

// Every signal whose default action ends the process and that can be
// caught, apart from the crashes below; the real-time signals are added at
// installation, as their numbers are known only then.
constexpr int kEndingSignals[] = {
    SIGINT,    SIGHUP,  SIGTERM, SIGPIPE,   SIGQUIT, SIGXFSZ, SIGXCPU,
    SIGUSR1,   SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGTRAP, SIGSYS,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
// Raised by a fault of the process itself. They are held only around a
// single system call (holdSignalsAndCrashes): a fault while one is blocked
// ends the process without a handler.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// The handler runs on a stack of its own, so that a stack overflow (a
// SIGSEGV with no stack left) is handled too.
alignas(16) char handlerStack[64 * 1024];

// Read by the handler; written only while the signals are held, so the
// handler never sees a half-copied path.
char temporaryPath[kSignalPathCapacity];
volatile sig_atomic_t haveTemporaryPath = 0;
void (*volatile terminalUndo)() = nullptr;
void (*volatile terminalBeforeStop)() = nullptr;
void (*volatile terminalAfterContinue)() = nullptr;
char finishedPath[kSignalPathCapacity];
volatile sig_atomic_t haveFinishedPath = 0;
// 0 marks a free slot.
volatile pid_t children[kSignalChildCapacity];

bool installed = false;
int heldDepth = 0;
sigset_t maskBeforeHold;

sigset_t endingSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kEndingSignals) sigaddset(&set, signal);
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
#endif
  return set;
}

// The signals that a hold holds back and that wait while one is handled:
// the ending ones, a stop and a continue.
sigset_t handledSet() {
  sigset_t set = endingSet();
  sigaddset(&set, SIGTSTP);
  sigaddset(&set, SIGCONT);
  return set;
}

void handle(int signal, const struct sigaction& action) {
  struct sigaction previous {};
  if (sigaction(signal, nullptr, &previous) != 0) return;
  // A run started under nohup (or with SIGPIPE ignored) keeps that choice.
  if (previous.sa_handler == SIG_IGN) return;
  sigaction(signal, &action, nullptr);
}

extern "C" void endBySignal(int signal) {
  if (void (*undo)() = terminalUndo) undo();
  if (haveTemporaryPath) unlink(temporaryPath);
  if (haveFinishedPath) unlink(finishedPath);
  // The children clean up after themselves on SIGTERM; once they have all
  // ended, nothing of this run is still being written.
  for (volatile pid_t& child : children) {
    if (child > 0) kill(child, SIGTERM);
  }
  for (volatile pid_t& child : children) {
    if (child > 0) {
      while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
  }
  // Back to the default action and deliver the signal again: the process
  // ends the way it would have without this handler (with a core dump where
  // that is the default). A crash that the hardware raised would also come
  // again when the faulting instruction is retried on return.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  raise(signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

// Ctrl-Z: the terminal is given back, then the process stops as it would
// without this handler; once continued it takes its own terminal mode
// again. The stop is the default action of a second SIGTSTP, which waits
// (blocked while this handler runs) until it is unblocked here. Where the
// system refuses to stop the process (a process group with no shell left
// to continue it), the process simply goes on.
extern "C" void stopByUser(int) {
  const int saved = errno;
  if (void (*before)() = terminalBeforeStop) before();
  struct sigaction byDefault {};
  struct sigaction mine {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTSTP, &byDefault, &mine);
  raise(SIGTSTP);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  sigset_t whileHandling;
  sigprocmask(SIG_UNBLOCK, &only, &whileHandling);  // stopped here until continued
  sigprocmask(SIG_SETMASK, &whileHandling, nullptr);
  sigaction(SIGTSTP, &mine, nullptr);
  if (void (*after)() = terminalAfterContinue) after();
  errno = saved;
}

// A continue after any stop, SIGSTOP included: the shell that continues a
// job may have put the terminal in its own mode meanwhile.
extern "C" void continued(int) {
  const int saved = errno;
  if (void (*after)() = terminalAfterContinue) after();
  errno = saved;
}

// True when SIGXFSZ came from the file-size limit: the kernel raises it in
// the process whose write went past the limit, as if the process had sent
// it to itself. Such a write fails with EFBIG as well, and the run reports
// that like any failed write. The same signal sent by another process (or
// raised with no limit set) ends the run like any other.
bool fromFileSizeLimit(const siginfo_t& info) {
  const bool raisedBySystem =
      info.si_code == SI_KERNEL || (info.si_code == SI_USER && info.si_pid == getpid());
  if (!raisedBySystem) return false;
  // getrlimit is a plain system call here, safe in a handler.
  struct rlimit limit {};
  return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

extern "C" void onFileSizeSignal(int signal, siginfo_t* info, void*) {
  if (info != nullptr && fromFileSizeLimit(*info)) return;
  endBySignal(signal);
}

}  // namespace

void installSignalCleanup() {
  if (installed) return;
  installed = true;
  stack_t stack{};
  stack.ss_sp = handlerStack;
  stack.ss_size = sizeof handlerStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = endBySignal;
  action.sa_flags = SA_ONSTACK;
  // While one signal is being handled the others wait, so the clean-up runs
  // once and to its end.
  action.sa_mask = handledSet();
  const sigset_t ending = endingSet();
  for (int signal = 1; signal < NSIG; ++signal) {
    if (signal != SIGXFSZ && sigismember(&ending, signal) == 1) handle(signal, action);
  }
  struct sigaction fileSize = action;
  fileSize.sa_sigaction = onFileSizeSignal;
  fileSize.sa_flags = SA_ONSTACK | SA_SIGINFO;
  handle(SIGXFSZ, fileSize);
  // A stop and a continue interrupt no system call for good: reads of the
  // terminal and writes of files go on where they were.
  struct sigaction stop = action;
  stop.sa_flags = SA_ONSTACK | SA_RESTART;
  stop.sa_handler = stopByUser;
  handle(SIGTSTP, stop);
  stop.sa_handler = continued;
  handle(SIGCONT, stop);
  // A crash is handled once; a second fault inside the clean-up ends the
  // process at once, by the default action.
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  for (int signal : kCrashSignals) handle(signal, action);
}

void setSignalTerminalUndo(void (*undo)()) {
  SignalsHeld held;
  terminalUndo = undo;
}

void setSignalTerminalStop(void (*beforeStop)(), void (*afterContinue)()) {
  SignalsHeld held;
  terminalBeforeStop = beforeStop;
  terminalAfterContinue = afterContinue;
}

namespace {

bool copyPath(std::string_view path, char* into, volatile sig_atomic_t& have) {
  if (path.size() >= kSignalPathCapacity || path.find('\0') != std::string_view::npos) return false;
  SignalsHeld held;
  have = 0;
  std::memcpy(into, path.data(), path.size());
  into[path.size()] = '\0';
  have = 1;
  return true;
}

}  // namespace

bool setSignalTemporaryFile(std::string_view path) {
  return copyPath(path, temporaryPath, haveTemporaryPath);
}

void clearSignalTemporaryFile() {
  SignalsHeld held;
  haveTemporaryPath = 0;
}

bool setSignalFinishedFile(std::string_view path) {
  return copyPath(path, finishedPath, haveFinishedPath);
}

void clearSignalFinishedFile() {
  SignalsHeld held;
  haveFinishedPath = 0;
}

bool addSignalChild(long process) {
  SignalsHeld held;
  for (volatile pid_t& child : children) {
    if (child == 0) {
      child = static_cast<pid_t>(process);
      return true;
    }
  }
  return false;
}

void removeSignalChild(long process) {
  SignalsHeld held;
  for (volatile pid_t& child : children) {
    if (child == static_cast<pid_t>(process)) child = 0;
  }
}

namespace {
void hold(bool crashesToo) {
  if (heldDepth++ > 0) return;
  sigset_t set = handledSet();
  if (crashesToo) {
    for (int signal : kCrashSignals) sigaddset(&set, signal);
  }
  sigprocmask(SIG_BLOCK, &set, &maskBeforeHold);
}
}  // namespace

void holdSignals() { hold(false); }

void holdSignalsAndCrashes() { hold(true); }

void releaseSignals() {
  if (--heldDepth > 0) return;
  sigprocmask(SIG_SETMASK, &maskBeforeHold, nullptr);
}

}  // namespace gedconv
