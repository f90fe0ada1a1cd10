// The host's file calls, as one table that the file system
// (host_file_system.h) makes every call through: the calls themselves, what
// the host's error codes mean, how the host spells paths, and the clean-up
// that an interrupt of the process does. A host is one such table
// (host_file_calls.h, defined in posix/ and windows/); a test
// passes the calls on to the host's and overrides one of them to make that
// operation fail with a chosen error (testing/forwarding_file_calls.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_end.h"

namespace gedconv {

// An open file of the host (a descriptor, a handle), kept opaque.
using FileHandle = std::intptr_t;

// What a path or an open file is.
enum class EntryKind { kFile, kFolder, kOther };

// Which file an entry is: two names with equal identities name one file
// (hard links, symbolic links and other spellings of a path included).
struct FileIdentity {
  uint64_t device = 0;
  uint64_t node = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct EntryInfo {
  EntryKind kind = EntryKind::kOther;
  int64_t size = 0;
  FileIdentity identity;
  int64_t modified = 0;  // the last change of the contents, in nanoseconds
  // The last change of the file's status, in nanoseconds: of its contents,
  // its links or its permissions, whichever came last; the time of change
  // can be put back, this time cannot. 0 where the host keeps none.
  int64_t statusChanged = 0;
};

// A typed name as the host's path parts: the folders are looked up one by
// one below `start`, then the file in the last of them.
struct PathName {
  bool fromBase = true;  // true: `start` is the file system's base folder
  std::string start;     // the folder to start from when not fromBase
  std::vector<std::string> folders;
  std::string file;
};

// Every call returns 0 on success or the host's error code, throws nothing
// but std::bad_alloc (a listing's or a path's memory), and retries a call
// that a signal interrupted.
class FileCalls {
 public:
  virtual ~FileCalls() = default;

  // --- Names. By default DOS names as dos_name.h makes them, looked up by
  // the file system part by part, exactly first and then ignoring case.

  // The path parts of `dosName`. Ends the run (kBadFileName) for a name
  // the host cannot take; `forOutput` tells a name to be created.
  virtual PathName splitName(std::string_view dosName, bool forOutput);
  // True when the host's own lookup ignores case: the file system then
  // lists no folder, and an existing file is known by storedName.
  virtual bool lookupIgnoresCase() const { return false; }
  // The path of `name` in `folder` ("" is the current folder).
  virtual std::string join(const std::string& folder, const std::string& name) const;
  // The name as the folder stores it, for a path that names an entry (only
  // asked where lookupIgnoresCase()).
  virtual int storedName(const std::string& path, std::string* name);

  // --- What the host's error codes mean.
  virtual bool isMissing(int error) const = 0;      // no such file
  virtual bool isTaken(int error) const = 0;        // the name is in use
  virtual bool isUnsupported(int error) const = 0;  // the host cannot do it
  // The failure that `error` is reported as, met in finding, opening or
  // creating a file or looking into a folder; in writing, flushing or
  // closing the output file; in putting the finished file onto its target.
  virtual Failure openFailure(int error) const = 0;
  virtual Failure writeFailure(int error) const = 0;
  virtual Failure renameFailure(int error) const = 0;

  // --- Files.

  // Opens an existing file for reading only; nothing else is asked for. The
  // open never waits (a FIFO with no writer opens at once) and never makes a
  // terminal the controlling one.
  virtual int openRead(const std::string& path, FileHandle* file) = 0;
  // Creates a new file for writing; fails with an error isTaken() knows
  // when the name is taken. Its permissions are those of any new file.
  virtual int createNew(const std::string& path, FileHandle* file) = 0;
  // Creates a file for writing in `folder` that has no name, so that it goes
  // away with the process however that ends, until linkUnnamed names it.
  // Permissions as createNew. An error isUnsupported() knows when the host
  // or the folder's file system cannot make such a file (the caller then
  // uses createNew).
  virtual int createUnnamed(const std::string& folder, FileHandle* file) = 0;
  // Gives the unnamed file `file` the name `path` in its folder; an error
  // isTaken() knows when the name is taken.
  virtual int linkUnnamed(FileHandle file, const std::string& path) = 0;
  // Whether the file `file` (made by createNew) goes when its handle
  // closes, however the process ends: true until the commit keeps it. An
  // error isUnsupported() knows where the host cannot do it.
  virtual int deleteOnClose(FileHandle file, bool deleted) = 0;
  // Reads up to `size` bytes at `offset`; `*got` is 0 at the end of the file.
  virtual int readAt(FileHandle file, int64_t offset, uint8_t* data, size_t size, size_t* got) = 0;
  // Writes up to `size` bytes; `*written` may be less than `size`.
  virtual int write(FileHandle file, const uint8_t* data, size_t size, size_t* written) = 0;
  // Has the host start writing `size` bytes from `offset` on, written
  // already, to the device without waiting for them, so that the flush
  // that makes them durable has less left to wait for. Only a hint: where
  // the host cannot do it, nothing happens, and an error shows at the flush.
  virtual void startWriting(FileHandle file, int64_t offset, int64_t size) = 0;
  // Makes the written bytes durable.
  virtual int flush(FileHandle file) = 0;
  virtual int close(FileHandle file) = 0;
  // What the path names, following links; an error isMissing() knows when
  // there is nothing.
  virtual int inspect(const std::string& path, EntryInfo* info) = 0;
  // What the open file is, with its length.
  virtual int inspectOpen(FileHandle file, EntryInfo* info) = 0;
  // 0 when this process may write the file, or create files in the folder;
  // a read-only file (as the host marks one) is refused for every user,
  // also for one whose privileges would let it write the file.
  virtual int checkWritable(const std::string& path) = 0;
  // The names in a folder, "." and ".." left out, in the host's order.
  virtual int listFolder(const std::string& path, std::vector<std::string>* names) = 0;
  // Replaces `to` by `from` in one step.
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int remove(const std::string& path) = 0;
  // The number of this process, which temporary names carry.
  virtual long processId() = 0;
  // False when no process of this number exists any more (the temporary
  // file that such a process left is then nobody's).
  virtual bool processExists(long pid) = 0;

  // --- What an interrupt of the process (a signal, Ctrl-C) removes.

  // Installs the clean-up, once; later calls do nothing.
  virtual void installInterruptCleanup() = 0;
  // Holds interrupts back until the matching release, so that a file coming
  // into being (or going away) and its registration happen as one step.
  // Holds nest.
  virtual void holdInterrupts() = 0;
  virtual void releaseInterrupts() = 0;
  // Bytes of a path that an interrupt can remove, a terminating NUL
  // included; the file system makes no file under a longer one.
  virtual size_t interruptPathCapacity() const = 0;
  // The temporary output file that an interrupt removes; call while held.
  virtual void setInterruptFile(const std::string& path) = 0;
  // No temporary file to remove any more; call while held.
  virtual void clearInterruptFile() = 0;
};

// The calls of the host, for the programs.
FileCalls& systemFileCalls();

}  // namespace gedconv
