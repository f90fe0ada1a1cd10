#include "platform/windows/windows_console.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "base/run_end.h"
#include "platform/host_console.h"
#include "platform/host_console_calls.h"
#include "platform/screen_sequences.h"
#include "platform/windows/console_interrupt.h"
#include "platform/windows/windows_errors.h"

namespace gedconv {

namespace {

// The most one read asks of the system.
constexpr size_t kReadChunk = 4096;
// Light grey on black, in the console's own attributes.
constexpr WORD kGreyOnBlack = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
// How long an end of console input waits to see whether it was Ctrl-C,
// whose handler runs on a thread of its own and may come a moment later.
constexpr DWORD kInterruptGraceMs = 500;

// What the console undo puts right: the output console's mode and colours.
// Changed only inside InterruptsHeld scopes, so the handler sees a whole
// state.
struct ScreenState {
  HANDLE output = nullptr;
  bool modeChanged = false;
  DWORD modeBefore = 0;
  bool coloursDue = false;
  bool sequences = false;     // the console takes virtual-terminal sequences
  WORD attributesBefore = 0;  // for the console API
};
ScreenState screen;

void writeAllToConsole(HANDLE output, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written == 0) {
      return;  // nobody left to tell; the process is ending
    }
    bytes.remove_prefix(written);
  }
}

// Runs from the control handler's thread and from the console's end.
void undoScreen() {
  if (screen.coloursDue) {
    screen.coloursDue = false;
    if (screen.sequences) {
      writeAllToConsole(screen.output, kColourReset);
    } else {
      SetConsoleTextAttribute(screen.output, screen.attributesBefore);
    }
  }
  if (screen.modeChanged) {
    screen.modeChanged = false;
    SetConsoleMode(screen.output, screen.modeBefore);
  }
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// A key that DOS never reported by itself: the shift keys and the locks.
bool isModifierOnly(const KEY_EVENT_RECORD& key) {
  switch (key.wVirtualKeyCode) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
      return true;
    default:
      return false;
  }
}

// Waits on console `input` for one key press, at most `limitMs` (negative:
// no limit). Reads one input event at a time, so that keys typed after the
// first stay for the next line; releases, mouse and focus events are
// passed over. True when a key came.
bool waitForConsoleKey(HANDLE input, int limitMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    DWORD timeout = INFINITE;
    if (limitMs >= 0) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      timeout = left > 0 ? static_cast<DWORD>(left) : 0;
    }
    if (WaitForSingleObject(input, timeout) != WAIT_OBJECT_0) return false;
    INPUT_RECORD record{};
    DWORD got = 0;
    if (!ReadConsoleInputW(input, &record, 1, &got)) return false;
    if (got == 1 && record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
        !isModifierOnly(record.Event.KeyEvent)) {
      return true;
    }
  }
}

HANDLE handleOf(FileHandle handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

bool streamIsTerminal(FileHandle stream) { return isConsole(handleOf(stream)); }

void HostConsoleCalls::installInterruptCleanup() { gedconv::installInterruptCleanup(); }

// The screen's colours and mode are owed back from now on; sequences are
// used where the console takes them.
void HostConsoleCalls::takeScreen() {
  HANDLE output = handleOf(output_);
  InterruptsHeld held;
  setInterruptConsoleUndo(undoScreen);
  screen.output = output;
  DWORD mode = 0;
  GetConsoleMode(output, &mode);
  screen.modeBefore = mode;
  const DWORD wanted = mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;
  screen.sequences =
      (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 || SetConsoleMode(output, wanted) != 0;
  screen.modeChanged = screen.sequences && wanted != mode;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  screen.attributesBefore =
      GetConsoleScreenBufferInfo(output, &info) ? info.wAttributes : kGreyOnBlack;
  screen.coloursDue = true;
}

void HostConsoleCalls::giveBackScreen() {
  InterruptsHeld held;
  undoScreen();
}

// A console that takes no sequences is cleared with the console API.
bool HostConsoleCalls::clearScreenItself() {
  if (screen.sequences) return false;
  HANDLE output = handleOf(output_);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output, &info)) fail(Failure::kDeviceIoError);
  SetConsoleTextAttribute(output, kGreyOnBlack);
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  const COORD home{0, 0};
  DWORD done = 0;
  FillConsoleOutputCharacterA(output, ' ', cells, home, &done);
  FillConsoleOutputAttribute(output, kGreyOnBlack, cells, home, &done);
  SetConsoleCursorPosition(output, home);
  return true;
}

int HostConsoleCalls::read(char* data, size_t size, size_t* got) {
  DWORD count = 0;
  if (!ReadFile(handleOf(input_), data, static_cast<DWORD>(std::min<size_t>(size, kReadChunk)),
                &count, nullptr)) {
    DWORD error = GetLastError();
    // The writing end of a pipe has closed: the end of the input.
    if (error != ERROR_BROKEN_PIPE && error != ERROR_HANDLE_EOF) {
      return static_cast<int>(error != 0 ? error : ERROR_GEN_FAILURE);
    }
    count = 0;
  }
  *got = count;
  return 0;
}

// A console read ends with no bytes on Ctrl-Z, and also when Ctrl-C
// interrupts it; the latter is no end of input, the process is ending.
void HostConsoleCalls::inputStopped(bool failed) {
  if (failed || !inputIsTerminal_) return;
  for (DWORD waited = 0; waited < kInterruptGraceMs && !interruptArrived(); waited += 10) {
    Sleep(10);
  }
  // The handler ends the process; this thread has nothing more to do.
  while (interruptArrived()) Sleep(INFINITE);
}

int HostConsoleCalls::write(const char* data, size_t size, size_t* written) {
  DWORD count = 0;
  if (!WriteFile(handleOf(output_), data, static_cast<DWORD>(size), &count, nullptr)) {
    return static_cast<int>(GetLastError());
  }
  *written = count;
  return 0;
}

void HostConsoleCalls::outputStopped() {}

Failure HostConsoleCalls::writeFailure(int error) const {
  return windowsWriteErrorFailure(static_cast<uint32_t>(error));
}

void HostConsoleCalls::waitForKey(int limitMilliseconds) {
  waitForConsoleKey(handleOf(input_), limitMilliseconds);
}

std::unique_ptr<Console> makeWindowsConsole(void* input, void* output) {
  return makeHostConsole(std::make_unique<HostConsoleCalls>(reinterpret_cast<FileHandle>(input),
                                                            reinterpret_cast<FileHandle>(output)));
}

}  // namespace gedconv
