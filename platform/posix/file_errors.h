// The failures that the host's error codes (errno values) stand for, by the
// kind of operation that met them.
#pragma once

#include "base/run_end.h"

namespace gedconv {

// Finding, opening or creating a file, or looking into a folder:
//   ENOENT                          -> kFileNotFound (a caller that met it on
//                                      a folder of the name says
//                                      kPathNotFound itself)
//   ENOTDIR, ELOOP                  -> kPathNotFound (a file used as a
//                                      folder; links that lead nowhere)
//   EACCES, EPERM, EISDIR, EROFS    -> kAccessError
//   ENAMETOOLONG, EINVAL, EILSEQ    -> kBadFileName
//   EMFILE, ENFILE                  -> kTooManyFiles
//   ENOSPC, EDQUOT                  -> kDiskFull
//   ENOMEM                          -> kOutOfMemory (the host had no
//                                      memory for the call: a folder
//                                      listing's buffer)
//   anything else                   -> kDeviceIoError
Failure openErrorFailure(int error);

// Writing, flushing or closing the output file:
//   ENOSPC, EDQUOT, EFBIG (the file-size limit) -> kDiskFull; ENOMEM ->
//   kOutOfMemory; anything else -> kDeviceIoError.
Failure writeErrorFailure(int error);

// Renaming the finished output file onto its target:
//   EACCES, EPERM, EISDIR, EROFS -> kAccessError; ENOSPC, EDQUOT ->
//   kDiskFull; ENOMEM -> kOutOfMemory; anything else -> kDeviceIoError.
Failure renameErrorFailure(int error);

}  // namespace gedconv
