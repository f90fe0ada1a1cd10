// The host's file system behind FileSystem. DOS names are resolved part by
// part (dos_name.h): each folder and the file are taken as written when they
// exist, else the entry that matches ignoring the case of a-z. Input files
// are read with positioned reads; the output file is written unnamed in the
// target's folder (or, where the host cannot, under its temporary name),
// and commit() links it under the temporary name and renames that onto the
// target. Every host call goes through a FileCalls table (file_calls.h);
// host errors become failures as file_errors.h lists them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "platform/posix/file_calls.h"

namespace gedconv {

// Bytes the output file holds back before it writes them out.
inline constexpr std::size_t kOutputBufferSize = 64 * 1024;
// Each time this many more bytes have been written out, the host is asked
// to start writing them to the device, while the conversion goes on: the
// flush at the commit then waits only for the last of them.
inline constexpr int64_t kStartWritingStep = 1024 * 1024;

// A file system whose relative names start at `baseFolder` (empty: the
// current folder); a drive letter and a leading "\" name it too. `calls`
// must outlive the file system and every file it opens.
//
// Failures, beyond the table of file_errors.h:
// - a name with no file part, or holding a NUL byte: kBadFileName;
// - a folder of the name that does not exist, or is a file: kPathNotFound;
// - openInput of a name that is a folder, a FIFO or a device: kAccessError;
// - createOutput: the target's folder not writable, or the target a folder
//   or not writable: kAccessError; the temporary name is removed again on
//   every failure, and the target is touched only by the final rename;
// - an interrupting signal while the output file is open removes the
//   temporary file (signal_cleanup.h);
// - createOutput first removes, from the target's folder, the temporary
//   files of runs whose process no longer exists (left by a kill that no
//   handler sees, or a power cut).
std::unique_ptr<FileSystem> makeHostFileSystem(FileCalls& calls, std::string baseFolder = {});

}  // namespace gedconv
