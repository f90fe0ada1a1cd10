#include "platform/windows/console_interrupt.h"

#include <windows.h>

#include <atomic>
#include <string>

namespace gedconv {

namespace {

// The handler runs on a thread of its own; this lock keeps it out of the
// held scopes of the program's thread. A critical section, since scopes
// nest.
CRITICAL_SECTION& lock() {
  struct Lock {
    Lock() { InitializeCriticalSection(&section); }
    CRITICAL_SECTION section;
  };
  static Lock theLock;
  return theLock.section;
}

// Written only under the lock.
std::wstring temporaryPath;
bool haveTemporaryPath = false;
std::wstring finishedPath;
bool haveFinishedPath = false;
void (*consoleUndo)() = nullptr;

std::atomic<bool> arrived{false};
bool installed = false;

BOOL WINAPI onControlEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      break;
    default:
      return FALSE;
  }
  arrived = true;
  // Taken and never given back: the program's thread stops at its next
  // held scope while the process ends.
  EnterCriticalSection(&lock());
  if (consoleUndo != nullptr) consoleUndo();
  // The program's thread may still hold the file open; it goes with the
  // last handle, which the end of the process closes.
  if (haveTemporaryPath) DeleteFileW(temporaryPath.c_str());
  if (haveFinishedPath) DeleteFileW(finishedPath.c_str());
  // Not ExitProcess: that would run the program's exit-time code while its
  // own thread is stopped in the middle of its work.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
  return TRUE;
}

}  // namespace

void installInterruptCleanup() {
  if (installed) return;
  installed = true;
  lock();
  // Reserving room now keeps the handler's thread from allocating.
  temporaryPath.reserve(MAX_PATH);
  finishedPath.reserve(MAX_PATH);
  SetConsoleCtrlHandler(onControlEvent, TRUE);
}

void setInterruptConsoleUndo(void (*undo)()) {
  InterruptsHeld held;
  consoleUndo = undo;
}

void setInterruptTemporaryFile(std::wstring_view path) {
  InterruptsHeld held;
  temporaryPath.assign(path);
  haveTemporaryPath = true;
}

void clearInterruptTemporaryFile() {
  InterruptsHeld held;
  haveTemporaryPath = false;
}

void setInterruptFinishedFile(std::wstring_view path) {
  InterruptsHeld held;
  finishedPath.assign(path);
  haveFinishedPath = true;
}

void clearInterruptFinishedFile() {
  InterruptsHeld held;
  haveFinishedPath = false;
}

bool interruptArrived() { return arrived; }

void holdInterrupts() { EnterCriticalSection(&lock()); }

void releaseInterrupts() { LeaveCriticalSection(&lock()); }

}  // namespace gedconv
