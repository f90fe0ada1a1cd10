#include "platform/signal_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace gedconv {

namespace {

constexpr int kHandledSignals[] = {SIGINT, SIGHUP, SIGTERM, SIGPIPE};

// Read by the handler; written only while the signals are held, so the
// handler never sees a half-copied path.
char temporaryPath[kSignalPathCapacity];
volatile sig_atomic_t haveTemporaryPath = 0;
void (*volatile terminalUndo)() = nullptr;

bool installed = false;
int heldDepth = 0;
sigset_t maskBeforeHold;

sigset_t handledSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kHandledSignals) sigaddset(&set, signal);
  return set;
}

extern "C" void endBySignal(int signal) {
  if (void (*undo)() = terminalUndo) undo();
  if (haveTemporaryPath) unlink(temporaryPath);
  // Back to the default action and deliver the signal again: the process
  // ends the way it would have without this handler.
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

}  // namespace

void installSignalCleanup() {
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = endBySignal;
  // While one signal is being handled the others wait, so the clean-up runs
  // once and to its end.
  action.sa_mask = handledSet();
  for (int signal : kHandledSignals) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0) continue;
    // A run started under nohup (or with SIGPIPE ignored) keeps that choice.
    if (previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

void setSignalTerminalUndo(void (*undo)()) {
  SignalsHeld held;
  terminalUndo = undo;
}

bool setSignalTemporaryFile(std::string_view path) {
  if (path.size() >= kSignalPathCapacity || path.find('\0') != std::string_view::npos) return false;
  SignalsHeld held;
  haveTemporaryPath = 0;
  std::memcpy(temporaryPath, path.data(), path.size());
  temporaryPath[path.size()] = '\0';
  haveTemporaryPath = 1;
  return true;
}

void clearSignalTemporaryFile() {
  SignalsHeld held;
  haveTemporaryPath = 0;
}

SignalsHeld::SignalsHeld() {
  if (heldDepth++ > 0) return;
  sigset_t set = handledSet();
  sigprocmask(SIG_BLOCK, &set, &maskBeforeHold);
}

SignalsHeld::~SignalsHeld() {
  if (--heldDepth > 0) return;
  sigprocmask(SIG_SETMASK, &maskBeforeHold, nullptr);
}

}  // namespace gedconv
