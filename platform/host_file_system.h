// The host's file system behind FileSystem, written once over a host's
// FileCalls table (file_calls.h). Names are resolved part by part: each
// folder and the file are taken as written when they exist, else (where the
// host's own lookup does not ignore case) the entry that matches ignoring
// the case of a-z (dos_name.h). Input files are read with positioned reads
// and remembered; the output file is written unnamed in the target's folder
// (or, where the host cannot, under its temporary name, deleted on close
// where the host allows it), and commit() names it under the temporary name
// and renames that onto the target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_calls.h"
#include "platform/file_system.h"

namespace gedconv {

// Bytes the output file holds back before it writes them out.
inline constexpr std::size_t kOutputBufferSize = 64 * 1024;
// Each time this many more bytes have been written out, the host is asked
// to start writing them to the device, while the conversion goes on: the
// flush at the commit then waits only for the last of them.
inline constexpr int64_t kStartWritingStep = 1024 * 1024;

// A file system whose relative names start at `baseFolder` (empty: the
// current folder); a drive letter and a leading "\" name it too, where the
// host takes DOS names. `calls` must outlive the file system and every file
// it opens.
//
// Failures, beyond those the host's table reports (FileCalls::openFailure and the others):
// - a name with no file part, or holding a NUL byte: kBadFileName;
// - a folder of the name that does not exist, or is a file: kPathNotFound;
// - openInput of a name that is a folder, a FIFO or a device: kAccessError;
// - createOutput: the target's folder not writable, or the target a folder
//   or not writable: kAccessError; the temporary name is removed again on
//   every failure, and the target is touched only by the final rename;
// - an input whose name no longer names it, or whose length or time of
//   change differ, when the output is created or committed: kDeviceIoError,
//   and no output file;
// - an interrupt while the output file is open removes the temporary file;
// - createOutput first removes, from the target's folder, the temporary
//   files of runs whose process no longer exists (left by a kill that no
//   handler sees, or a power cut), where the host lists folders.
std::unique_ptr<FileSystem> makeHostFileSystem(FileCalls& calls, std::string baseFolder = {});

}  // namespace gedconv
