// The real console and file system on Windows, for the programs' main.
#include "platform/system.h"

#include <windows.h>

#include "platform/windows/windows_console.h"
#include "platform/windows/windows_file_calls.h"
#include "platform/windows/windows_file_system.h"
#include "platform/windows/windows_name.h"

namespace gedconv {

std::unique_ptr<Console> makeSystemConsole() {
  return makeWindowsConsole(GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE));
}

std::unique_ptr<FileSystem> makeSystemFileSystem() {
  return makeWindowsFileSystem(systemWindowsFileCalls(), typedNamesCodePage());
}

}  // namespace gedconv
