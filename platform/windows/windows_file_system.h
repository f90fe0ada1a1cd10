// The Windows file system behind FileSystem. Names are the system's own
// (windows_name.h). Input files are opened read-only and shared for reading
// and read at positions; the output file is written under a temporary name
// in the target's folder, marked to be deleted when its handle closes (so
// that even a killed run leaves nothing), and moved over the target by
// commit(), replacing it and written through. Every system call goes through a WindowsFileCalls
// table; Windows errors become failures as windows_errors.h lists them.
#pragma once

#include <memory>

#include "platform/file_system.h"
#include "platform/windows/windows_file_calls.h"

namespace gedconv {

// A file system whose names are text in `codePage` (typedNamesCodePage()
// for the programs). `calls` must outlive the file system and every file it
// opens.
//
// Failures, beyond the table of windows_errors.h:
// - a name that parseWindowsName() refuses: kBadFileName;
// - openInput of a folder, a device or a pipe: kAccessError;
// - createOutput: a target that is a folder, a device or read-only:
//   kAccessError; the temporary name is removed again on every failure,
//   and the target is touched only by the final move;
// - an input whose name no longer names it, or whose length or time of
//   the last write differ, when the output is created or committed:
//   kDeviceIoError, and no output file;
// - an existing target keeps the name it is stored under, in whatever case
//   it was typed;
// - Ctrl-C or the closing of the console while the output file is open
//   removes the temporary file (console_interrupt.h).
std::unique_ptr<FileSystem> makeWindowsFileSystem(WindowsFileCalls& calls, unsigned codePage);

}  // namespace gedconv
