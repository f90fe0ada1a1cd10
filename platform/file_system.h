// The file system as the converters see it: input files read by position,
// one output file written safely, files named by DOS names (dos_name.h).
// Every failure ends the run with its fatal report (base/run_end.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace gedconv {

// A file opened read-only. Reading never changes it.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Length in bytes. Fails with kDeviceIoError.
  virtual int64_t length() = 0;
  // Fills `out` with the bytes from 0-based `offset` on; bytes before the
  // start or beyond the end of the file are 0. Fails with kDeviceIoError.
  virtual void readAt(int64_t offset, std::span<uint8_t> out) = 0;
};

// The output file, written beside its target with no name where the host
// allows it (so that not even a kill leaves it behind), else under a
// temporary name. commit() makes it the target; destroyed without a commit,
// it removes the temporary file and leaves any existing target as it was.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Appends bytes (possibly buffered). Fails with kDiskFull or kDeviceIoError.
  virtual void write(std::string_view bytes) = 0;
  // The size of write that the file takes best: a write of this many bytes
  // or more, with nothing held back, goes out without being copied. 0: the
  // file takes each write as it comes, whatever its size.
  virtual size_t chunkSize() const { return 0; }
  // Flushes, closes and renames onto the target, each step checked. Fails
  // with kDiskFull, kDeviceIoError or kAccessError; the temporary file is
  // then removed. Fails with kDeviceIoError, before the target is touched,
  // when a file that the file system opened as an input has changed since
  // it was opened (see FileSystem).
  virtual void commit() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens an existing file read-only, without waiting. Only a regular file
  // is an input: a folder, a FIFO or a device fails with kAccessError. Fails
  // also with kFileNotFound, kPathNotFound, kBadFileName, kAccessError or
  // kTooManyFiles. The file system remembers each input (also once closed):
  // its name must still name it, with the same length and time of change,
  // when the output is created and when it is committed.
  virtual std::unique_ptr<InputFile> openInput(std::string_view dosName) = 0;

  // As openInput, but a missing file in an existing folder gives nullptr
  // (nothing is created). Other failures end the run as in openInput.
  virtual std::unique_ptr<InputFile> openInputIfPresent(std::string_view dosName) = 0;

  // Starts the output file for `dosName`. Fails with kPathNotFound (missing
  // folder), kAccessError (folder not writable, target read-only, a folder,
  // or a file this file system opened as an input), kBadFileName or
  // kTooManyFiles; kDeviceIoError when an input has changed.
  virtual std::unique_ptr<OutputFile> createOutput(std::string_view dosName) = 0;

  // True when createOutput(`dosName`) would replace a file that this file
  // system opened as an input, under whatever name it was opened. Fails as
  // createOutput does for a name whose folders cannot be found.
  virtual bool isInput(std::string_view dosName) = 0;
};

}  // namespace gedconv
