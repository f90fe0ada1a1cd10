// The real console and file system of the host, for the programs' main.
#pragma once

#include <memory>

#include "platform/console.h"
#include "platform/file_system.h"

namespace gedconv {

// The console on standard input and output: the terminal rendering when
// standard output is a terminal, the plain rendering otherwise. Its
// destruction resets the terminal's colours and mode.
std::unique_ptr<Console> makeSystemConsole();

// The host file system, names resolved from the current folder.
std::unique_ptr<FileSystem> makeSystemFileSystem();

}  // namespace gedconv
