// What an interrupting signal puts right before the process ends: the
// terminal (its mode and colours) and the unfinished output file. The
// console and the output file register here; the handler then ends the
// process by the same signal with its default action, so that the caller
// (a shell) sees how the run ended.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/held.h"

namespace gedconv {

// Installs the handler, once; later calls do nothing. It handles every
// signal whose default action ends the process (SIGINT, SIGHUP, SIGTERM,
// SIGPIPE, SIGQUIT, SIGXFSZ, SIGUSR1, SIGALRM, the real-time signals and the
// others; SIGKILL cannot be caught) and the crashes (SIGSEGV, SIGBUS, SIGILL,
// SIGFPE, SIGABRT), on a stack of its own. A signal that the process was
// started with ignored stays ignored. SIGXFSZ that the file-size limit
// raises ends nothing: the write that went past the limit fails (EFBIG)
// and the run reports it; sent by another process it ends the run.
void installSignalCleanup();

// Bytes of a path the handler can hold, its terminating NUL included.
inline constexpr std::size_t kSignalPathCapacity = 4096;

// The terminal's undo, run first by the handler (and only by it). It must be
// async-signal-safe. nullptr registers none.
void setSignalTerminalUndo(void (*undo)());

// What the terminal needs around a stop by the user (SIGTSTP, Ctrl-Z) and
// a continue (SIGCONT, as `fg` sends): `beforeStop` gives the terminal back
// as the process found it, then the process stops; `afterContinue` takes
// the process's own mode again. Both must be async-signal-safe, and
// `afterContinue` must do nothing when there is nothing to take again (it
// also runs on a continue after a stop that no handler saw, SIGSTOP).
// nullptr registers none.
void setSignalTerminalStop(void (*beforeStop)(), void (*afterContinue)());

// The temporary output file that the handler removes; the path is copied
// into a fixed buffer. Returns false (and registers nothing) when the path
// does not fit, see kSignalPathCapacity. Call with the signals held.
bool setSignalTemporaryFile(std::string_view path);
// No temporary file to remove any more. Call with the signals held.
void clearSignalTemporaryFile();

// Holds the handled signals (not the crashes; a stop and a continue too)
// back until the matching release, as SignalsHeld does for a scope.
void holdSignals();
void releaseSignals();
// As holdSignals(), and when it is the outermost hold the crash signals too,
// for the single system call that gives a file a name (or takes it away)
// and the registration of that name: a crash signal sent meanwhile (a
// kill -SEGV) then comes once the handler knows the name. A fault of the
// process itself ends it at once, without the handler, while it is held,
// so nothing but such a call and its registration may stand in the hold.
void holdSignalsAndCrashes();

// A finished output that the handler removes as well: the first file of a
// pair whose second is not finished yet, so that an interrupted run leaves
// both or neither. Same rules as setSignalTemporaryFile.
bool setSignalFinishedFile(std::string_view path);
void clearSignalFinishedFile();

// Child processes that the handler ends (by SIGTERM) and waits for before
// this process ends, so that none of them outlives it. Up to
// kSignalChildCapacity at once; addSignalChild returns false when full.
inline constexpr std::size_t kSignalChildCapacity = 256;
bool addSignalChild(long process);
void removeSignalChild(long process);

// Holds the handled signals (not the crashes; a stop and a continue too)
// back for its scope, so that a file coming into
// being (or going away) and its registration happen as one step. Scopes nest;
// a signal that arrived meanwhile is handled when the outermost scope ends.
using SignalsHeld = Held<holdSignals, releaseSignals>;

}  // namespace gedconv
