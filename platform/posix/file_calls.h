// The host's file calls, as one table that the file system makes every call
// through. The methods call the host; a test overrides one of them to make
// that operation fail with a chosen error. Each returns 0 on success or the
// host's error code (an errno value), throws nothing but std::bad_alloc
// (listFolder's names), and retries a call that a signal interrupted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gedconv {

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
};

class FileCalls {
 public:
  virtual ~FileCalls() = default;

  // Opens an existing file for reading only; nothing else is asked for. The
  // open never waits (a FIFO with no writer opens at once) and never makes a
  // terminal the controlling one.
  virtual int openRead(const std::string& path, int* fd);
  // Creates a new file for writing; fails with EEXIST when the name is taken.
  // Its permissions are those of any new file (0666 less the umask).
  virtual int createNew(const std::string& path, int* fd);
  // Creates a file for writing in `folder` that has no name, so that it goes
  // away with the process however that ends, until linkUnnamed names it.
  // Permissions as createNew. EOPNOTSUPP when the host or the folder's file
  // system cannot make such a file (the caller then uses createNew).
  virtual int createUnnamed(const std::string& folder, int* fd);
  // Gives the unnamed file `fd` the name `path` in its folder; EEXIST when
  // the name is taken.
  virtual int linkUnnamed(int fd, const std::string& path);
  // Reads up to `size` bytes at `offset`; `*got` is 0 at the end of the file.
  virtual int readAt(int fd, int64_t offset, uint8_t* data, size_t size, size_t* got);
  // Writes up to `size` bytes; `*written` may be less than `size`.
  virtual int write(int fd, const uint8_t* data, size_t size, size_t* written);
  // Has the host start writing `size` bytes from `offset` on, written
  // already, to the device without waiting for them, so that the flush
  // that makes them durable has less left to wait for. Only a hint: where
  // the host cannot do it, nothing happens, and an error shows at the flush.
  virtual void startWriting(int fd, int64_t offset, int64_t size);
  // Makes the written bytes durable.
  virtual int flush(int fd);
  virtual int close(int fd);
  // What the path names, following links. ENOENT when there is nothing.
  virtual int inspect(const std::string& path, EntryInfo* info);
  // What the open file is, with its length.
  virtual int inspectOpen(int fd, EntryInfo* info);
  // 0 when this process may write the file, or create files in the folder.
  virtual int checkWritable(const std::string& path);
  // The names in a folder, "." and ".." left out, in the host's order.
  virtual int listFolder(const std::string& path, std::vector<std::string>* names);
  // Replaces `to` by `from` in one step.
  virtual int rename(const std::string& from, const std::string& to);
  virtual int remove(const std::string& path);
  // False when no process of this number exists any more (the temporary
  // file that such a process left is then nobody's).
  virtual bool processExists(long pid);
};

// The calls of the host, for the programs.
FileCalls& systemFileCalls();

}  // namespace gedconv
