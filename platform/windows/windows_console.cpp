#include "platform/windows/windows_console.h"

#include <windows.h>

#include <chrono>
#include <string>

#include "base/run_end.h"
#include "platform/screen_sequences.h"
#include "platform/windows/console_interrupt.h"
#include "platform/windows/windows_errors.h"

namespace gedconv {

namespace {

constexpr DWORD kReadChunk = 4096;
// A screen that is not a console (a pipe, a file) gets its bytes in large
// writes; a console gets every byte at once, so that its counters move as
// the cards are read.
constexpr size_t kScreenBuffer = 32 * 1024;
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

class WindowsConsole final : public Console {
 public:
  WindowsConsole(HANDLE input, HANDLE output)
      : input_(input),
        output_(output),
        inputIsConsole_(isConsole(input)),
        outputIsConsole_(isConsole(output)) {
    // Also without a console window of its own: an interrupted run must
    // remove its unfinished output file.
    installInterruptCleanup();
    if (outputIsConsole_) takeScreen();
  }

  ~WindowsConsole() override {
    try {
      flush();
    } catch (const RunEnd&) {
      // The screen is gone; nothing is left to tell it.
    }
    if (outputIsConsole_) {
      InterruptsHeld held;
      undoScreen();
    }
  }

  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

  void clearScreen() override {
    if (!outputIsConsole_) return;
    if (screen.sequences) {
      write(kScreenSetUp);
      return;
    }
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output_, &info)) fail(Failure::kDeviceIoError);
    SetConsoleTextAttribute(output_, kGreyOnBlack);
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    const COORD home{0, 0};
    DWORD done = 0;
    FillConsoleOutputCharacterA(output_, ' ', cells, home, &done);
    FillConsoleOutputAttribute(output_, kGreyOnBlack, cells, home, &done);
    SetConsoleCursorPosition(output_, home);
  }

  void write(std::string_view bytes) override {
    if (outputIsConsole_) {
      send(bytes);
      return;
    }
    gathered_.append(bytes);
    if (gathered_.size() >= kScreenBuffer) flush();
  }

  bool holdsBackWrites() const override { return !outputIsConsole_; }

  std::optional<std::string> readLine() override {
    flush();
    if (inputEnded_) return std::nullopt;
    std::string line;
    for (;;) {
      size_t end = pending_.find('\n');
      if (end != std::string::npos) {
        line.assign(pending_, 0, end);
        pending_.erase(0, end + 1);
        // A CR belongs to the line end only right before the LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        break;
      }
      char chunk[kReadChunk];
      DWORD got = 0;
      if (!ReadFile(input_, chunk, sizeof chunk, &got, nullptr)) {
        DWORD error = GetLastError();
        // The writing end of a pipe has closed: the end of the input.
        if (error != ERROR_BROKEN_PIPE && error != ERROR_HANDLE_EOF) fail(Failure::kDeviceIoError);
        got = 0;
      }
      if (got == 0) {
        if (inputIsConsole_) awaitInterrupt();
        inputEnded_ = true;
        if (pending_.empty()) return std::nullopt;
        line = std::move(pending_);
        pending_.clear();
        break;
      }
      pending_.append(chunk, got);
    }
    // Nothing echoes input that does not come from a console, so the
    // transcript shows the answer right after its prompt, as a screen would.
    if (!inputIsConsole_) {
      write(line);
      write("\n");
    }
    return line;
  }

  void pause(int seconds) override {
    flush();
    if (!inputIsConsole_ || seconds <= 0) return;
    if (takeTypedAhead()) return;
    waitForConsoleKey(input_, seconds * 1000);
  }

  void waitForKey() override {
    flush();
    if (!inputIsConsole_) return;
    if (takeTypedAhead()) return;
    waitForConsoleKey(input_, -1);
  }

 private:
  // The screen's colours and mode are owed back from now on; sequences are
  // used where the console takes them.
  void takeScreen() {
    InterruptsHeld held;
    setInterruptConsoleUndo(undoScreen);
    screen.output = output_;
    DWORD mode = 0;
    GetConsoleMode(output_, &mode);
    screen.modeBefore = mode;
    const DWORD wanted = mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;
    screen.sequences =
        (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 || SetConsoleMode(output_, wanted) != 0;
    screen.modeChanged = screen.sequences && wanted != mode;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    screen.attributesBefore =
        GetConsoleScreenBufferInfo(output_, &info) ? info.wAttributes : kGreyOnBlack;
    screen.coloursDue = true;
  }

  // A console read ends with no bytes on Ctrl-Z, and also when Ctrl-C
  // interrupts it; the latter is no end of input, the process is ending.
  static void awaitInterrupt() {
    for (DWORD waited = 0; waited < kInterruptGraceMs && !interruptArrived(); waited += 10) {
      Sleep(10);
    }
    // The handler ends the process; this thread has nothing more to do.
    while (interruptArrived()) Sleep(INFINITE);
  }

  // A byte already read from the console but not yet taken by a line is a
  // key that was pressed before the wait began.
  bool takeTypedAhead() {
    if (pending_.empty()) return false;
    pending_.erase(0, 1);
    return true;
  }

  // Sends what was gathered. The bytes are taken out first, so that after a
  // failed send they are not sent again.
  void flush() {
    if (gathered_.empty()) return;
    std::string bytes;
    bytes.swap(gathered_);
    send(bytes);
  }

  void send(std::string_view bytes) {
    while (!bytes.empty()) {
      DWORD written = 0;
      if (!WriteFile(output_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        fail(windowsWriteErrorFailure(GetLastError()));
      }
      if (written == 0) fail(Failure::kDeviceIoError);
      bytes.remove_prefix(written);
    }
  }

  HANDLE input_;
  HANDLE output_;
  bool inputIsConsole_;
  bool outputIsConsole_;
  bool inputEnded_ = false;
  std::string pending_;
  std::string gathered_;
};

}  // namespace

std::unique_ptr<Console> makeWindowsConsole(void* input, void* output) {
  return std::make_unique<WindowsConsole>(static_cast<HANDLE>(input), static_cast<HANDLE>(output));
}

}  // namespace gedconv
