// The failures that Windows error codes (GetLastError() values) stand for,
// by the kind of operation that met them; the Windows counterpart of
// file_errors.h.
#pragma once

#include <cstdint>

#include "base/run_end.h"

namespace gedconv {

// Finding, opening or creating a file, or looking into a folder:
//   ERROR_FILE_NOT_FOUND                        -> kFileNotFound
//   ERROR_PATH_NOT_FOUND, ERROR_INVALID_DRIVE,
//   ERROR_NOT_READY, ERROR_BAD_NETPATH,
//   ERROR_BAD_NET_NAME, ERROR_DIRECTORY         -> kPathNotFound (no such
//                                                  drive, folder or share)
//   ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION,
//   ERROR_LOCK_VIOLATION, ERROR_WRITE_PROTECT   -> kAccessError
//   ERROR_INVALID_NAME, ERROR_BAD_PATHNAME,
//   ERROR_FILENAME_EXCED_RANGE,
//   ERROR_NO_UNICODE_TRANSLATION                -> kBadFileName
//   ERROR_TOO_MANY_OPEN_FILES                   -> kTooManyFiles
//   ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL     -> kDiskFull
//   ERROR_NOT_ENOUGH_MEMORY, ERROR_OUTOFMEMORY  -> kOutOfMemory (the system
//                                                  had no memory for the call)
//   anything else                               -> kDeviceIoError
Failure windowsOpenErrorFailure(uint32_t error);

// Writing, flushing or closing the output file, or the screen:
//   ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL -> kDiskFull; no memory ->
//   kOutOfMemory; anything else -> kDeviceIoError.
Failure windowsWriteErrorFailure(uint32_t error);

// Moving the finished output file over its target:
//   ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION,
//   ERROR_WRITE_PROTECT -> kAccessError; ERROR_DISK_FULL,
//   ERROR_HANDLE_DISK_FULL -> kDiskFull; no memory -> kOutOfMemory;
//   anything else -> kDeviceIoError.
Failure windowsReplaceErrorFailure(uint32_t error);

}  // namespace gedconv
