/*
 * Turns errno values into the run's failures, with one function for each stage of a file's life.
 * The two helpers hold the groups of codes that several stages share, and a code that no test
 * matches ends as kDeviceIoError.
 */
#include "platform/posix/file_errors.h"

#include <cerrno>

namespace gedconv {

namespace {

// EDQUOT is not defined on every host, so its test is compiled only where it exists.
bool isNoSpace(int error) {
#ifdef EDQUOT
  if (error == EDQUOT) return true;
#endif
  return error == ENOSPC;
}

bool isAccessDenied(int error) {
  return error == EACCES || error == EPERM || error == EISDIR || error == EROFS;
}

}  // namespace

Failure openErrorFailure(int error) {
  if (error == ENOENT) return Failure::kFileNotFound;
  if (error == ENOTDIR || error == ELOOP) return Failure::kPathNotFound;
  if (isAccessDenied(error)) return Failure::kAccessError;
  if (error == ENAMETOOLONG || error == EINVAL || error == EILSEQ) return Failure::kBadFileName;
  if (error == EMFILE || error == ENFILE) return Failure::kTooManyFiles;
  if (isNoSpace(error)) return Failure::kDiskFull;
  if (error == ENOMEM) return Failure::kOutOfMemory;
  return Failure::kDeviceIoError;
}

Failure writeErrorFailure(int error) {
  // A write past the file-size limit finds the room for the file used up,
  // as a full disk does.
  if (isNoSpace(error) || error == EFBIG) return Failure::kDiskFull;
  if (error == ENOMEM) return Failure::kOutOfMemory;
  // Access codes get no test here: EACCES gives kDeviceIoError, though opening or renaming turns
  // it into kAccessError.
  return Failure::kDeviceIoError;
}

Failure renameErrorFailure(int error) {
  if (isAccessDenied(error)) return Failure::kAccessError;
  if (isNoSpace(error)) return Failure::kDiskFull;
  if (error == ENOMEM) return Failure::kOutOfMemory;
  return Failure::kDeviceIoError;
}

}  // namespace gedconv
