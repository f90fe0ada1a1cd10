/*
 * Builds the console on the standard descriptors and both file systems on the host's file calls.
 */
#include "platform/system.h"

#include <unistd.h>

#include "platform/file_calls.h"
#include "platform/host_file_system.h"
#include "platform/posix/posix_console.h"

namespace gedconv {

std::unique_ptr<Console> makeSystemConsole() { return makeConsoleOn(STDIN_FILENO, STDOUT_FILENO); }

std::unique_ptr<FileSystem> makeSystemFileSystem() { return makeHostFileSystem(systemFileCalls()); }

std::unique_ptr<FileSystem> makeArgumentsFileSystem() { return makeSystemFileSystem(); }

// A closed descriptor counts as no terminal, since isatty then returns 0.
bool standardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

// POSIX streams translate no line ends, so there is no mode to switch.
void keepStandardStreamsBinary() {}

}  // namespace gedconv
