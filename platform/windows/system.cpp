// The real console and file system on Windows, for the programs' main.
#include "platform/system.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/host_file_calls.h"
#include "platform/host_file_system.h"
#include "platform/windows/windows_console.h"

namespace gedconv {

std::unique_ptr<Console> makeSystemConsole() {
  return makeWindowsConsole(GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE));
}

std::unique_ptr<FileSystem> makeSystemFileSystem() { return makeHostFileSystem(systemFileCalls()); }

std::unique_ptr<FileSystem> makeArgumentsFileSystem() {
  // The C runtime makes argv of the command line in the ANSI code page.
  static HostFileCalls calls(GetACP());
  return makeHostFileSystem(calls);
}

bool standardOutputIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

void keepStandardStreamsBinary() {
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace gedconv
