// What Ctrl-C, Ctrl-Break and closing the console window put right before
// the process ends: the console (its modes and colours) and the unfinished
// output file. The console and the output file register here; a console
// control handler does the clean-up and then ends the process with the
// exit code of an interrupted console program (STATUS_CONTROL_C_EXIT).
// The Windows counterpart of posix/signal_cleanup.h.
#pragma once

#include <string_view>

#include "platform/held.h"

namespace gedconv {

// Installs the control handler, once; later calls do nothing. A process
// started with Ctrl-C ignored keeps ignoring it.
void installInterruptCleanup();

// The console's undo, run first by the handler (on the handler's own
// thread, while the program's thread may be anywhere outside a held scope).
// nullptr registers none.
void setInterruptConsoleUndo(void (*undo)());

// The temporary output file that the handler removes; the file must have
// been opened with sharing for deletion (the Windows file calls' createNew).
// Call inside an InterruptsHeld scope.
void setInterruptTemporaryFile(std::wstring_view path);
// No temporary file to remove any more. Call inside an InterruptsHeld scope.
void clearInterruptTemporaryFile();

// A finished output that the handler removes as well: the first file of a
// pair whose second is not finished yet. Call inside an InterruptsHeld
// scope.
void setInterruptFinishedFile(std::wstring_view path);
void clearInterruptFinishedFile();

// True once a control event has come; the process is then about to end.
bool interruptArrived();

// Holds the handler back until the matching release, as InterruptsHeld
// does for a scope.
void holdInterrupts();
void releaseInterrupts();

// Holds the handler back for its scope, so that a file coming into being
// (or going away) and its registration happen as one step. Scopes nest.
using InterruptsHeld = Held<holdInterrupts, releaseInterrupts>;

}  // namespace gedconv
