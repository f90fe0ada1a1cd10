/*
 * Turns Windows error codes into the run's Failure values, with one function per kind of
 * operation. Three predicates hold the groups of codes that several operations share, and each
 * function tests the groups that its operation tells apart. A code that matches nothing there ends
 * as kDeviceIoError.
 */
#include "platform/windows/windows_errors.h"

#include <windows.h>

namespace gedconv {

namespace {

bool isNoSpace(uint32_t error) {
  return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL;
}

bool isNoMemory(uint32_t error) {
  return error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY;
}

bool isAccessDenied(uint32_t error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
         error == ERROR_LOCK_VIOLATION || error == ERROR_WRITE_PROTECT;
}

}  // namespace

Failure windowsOpenErrorFailure(uint32_t error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return Failure::kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
      return Failure::kPathNotFound;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_NO_UNICODE_TRANSLATION:
      return Failure::kBadFileName;
    case ERROR_TOO_MANY_OPEN_FILES:
      return Failure::kTooManyFiles;
    default:
      break;
  }
  // These groups share no code with each other or with the switch, so the order of the tests does
  // not affect the result.
  if (isAccessDenied(error)) return Failure::kAccessError;
  if (isNoSpace(error)) return Failure::kDiskFull;
  if (isNoMemory(error)) return Failure::kOutOfMemory;
  return Failure::kDeviceIoError;
}

// Access errors are not told apart here: ERROR_ACCESS_DENIED from a write gives kDeviceIoError,
// while the other two functions make it kAccessError.
Failure windowsWriteErrorFailure(uint32_t error) {
  if (isNoSpace(error)) return Failure::kDiskFull;
  if (isNoMemory(error)) return Failure::kOutOfMemory;
  return Failure::kDeviceIoError;
}

Failure windowsReplaceErrorFailure(uint32_t error) {
  if (isAccessDenied(error)) return Failure::kAccessError;
  if (isNoSpace(error)) return Failure::kDiskFull;
  if (isNoMemory(error)) return Failure::kOutOfMemory;
  return Failure::kDeviceIoError;
}

}  // namespace gedconv
