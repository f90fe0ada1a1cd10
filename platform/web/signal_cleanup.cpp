// The web edition's signal clean-up: nothing to install. No signal reaches a
// WebAssembly program; in the page there are none, and under Node a signal
// ends Node itself before any of the program's code could run.
#include "platform/posix/signal_cleanup.h"

namespace gedconv {

void installSignalCleanup() {}

void setSignalTerminalUndo(void (*)()) {}

void setSignalTerminalStop(void (*)(), void (*)()) {}

bool setSignalTemporaryFile(std::string_view path) {
  return path.size() < kSignalPathCapacity && path.find('\0') == std::string_view::npos;
}

void clearSignalTemporaryFile() {}

void holdSignals() {}

void releaseSignals() {}

void holdSignalsAndCrashes() {}

bool setSignalFinishedFile(std::string_view path) { return setSignalTemporaryFile(path); }

void clearSignalFinishedFile() {}

bool addSignalChild(long) { return true; }

void removeSignalChild(long) {}

}  // namespace gedconv
