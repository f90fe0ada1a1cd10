#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/host_file_calls.h"
#include "platform/posix/file_errors.h"
#include "platform/posix/signal_cleanup.h"

namespace gedconv {

namespace {

EntryKind kindOf(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return EntryKind::kFile;
  if (S_ISDIR(status.st_mode)) return EntryKind::kFolder;
  return EntryKind::kOther;
}

void describe(const struct stat& status, EntryInfo* info) {
  info->kind = kindOf(status);
  info->size = static_cast<int64_t>(status.st_size);
  info->identity = {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
#if defined(__APPLE__)
  const struct timespec& modified = status.st_mtimespec;
  const struct timespec& changed = status.st_ctimespec;
#else
  const struct timespec& modified = status.st_mtim;
  const struct timespec& changed = status.st_ctim;
#endif
  info->modified = static_cast<int64_t>(modified.tv_sec) * 1000000000 + modified.tv_nsec;
  info->statusChanged = static_cast<int64_t>(changed.tv_sec) * 1000000000 + changed.tv_nsec;
}

int fdOf(FileHandle file) { return static_cast<int>(file); }

// The current folder is "" to the file system and "." to the host.
const char* folderPath(const std::string& path) { return path.empty() ? "." : path.c_str(); }

// The name of an open descriptor in the process's view of its descriptors;
// built in place, as the calls never allocate.
struct DescriptorPath {
  explicit DescriptorPath(int fd) { std::snprintf(text, sizeof text, "/proc/self/fd/%d", fd); }
  char text[32];
};

}  // namespace

// The file calls of a POSIX host (and of the web edition's Emscripten):
// descriptors, errno values as file_errors.h reads them, DOS names as
// dos_name.h makes them, looked up ignoring case, and the signal handler of
// signal_cleanup.h.

PathName HostFileCalls::splitName(std::string_view dosName, bool forOutput) {
  return FileCalls::splitName(dosName, forOutput);
}

bool HostFileCalls::lookupIgnoresCase() const { return FileCalls::lookupIgnoresCase(); }

std::string HostFileCalls::join(const std::string& folder, const std::string& name) const {
  return FileCalls::join(folder, name);
}

int HostFileCalls::storedName(const std::string& path, std::string* name) {
  return FileCalls::storedName(path, name);
}

bool HostFileCalls::isMissing(int error) const { return error == ENOENT; }

bool HostFileCalls::isTaken(int error) const { return error == EEXIST; }

bool HostFileCalls::isUnsupported(int error) const { return error == EOPNOTSUPP; }

Failure HostFileCalls::openFailure(int error) const { return openErrorFailure(error); }

Failure HostFileCalls::writeFailure(int error) const { return writeErrorFailure(error); }

Failure HostFileCalls::renameFailure(int error) const { return renameErrorFailure(error); }

int HostFileCalls::openRead(const std::string& path, FileHandle* fd) {
  int opened;
  do {
    opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (opened < 0 && errno == EINTR);
  if (opened < 0) return errno;
  *fd = opened;
  return 0;
}

int HostFileCalls::createNew(const std::string& path, FileHandle* fd) {
  int opened;
  do {
    opened = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  } while (opened < 0 && errno == EINTR);
  if (opened < 0) return errno;
  *fd = opened;
  return 0;
}

int HostFileCalls::createUnnamed(const std::string& folder, FileHandle* fd) {
#ifdef O_TMPFILE
  int opened;
  do {
    opened = ::open(folderPath(folder), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  } while (opened < 0 && errno == EINTR);
  if (opened < 0) {
    // A kernel that does not know the flag opens the folder itself (EISDIR);
    // a file system without unnamed files says EOPNOTSUPP.
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return EOPNOTSUPP;
    return errno;
  }
  // The name is given through the process's view of its descriptors; where
  // that is not mounted the file could never be named.
  if (::access(DescriptorPath(opened).text, F_OK) != 0) {
    ::close(opened);
    return EOPNOTSUPP;
  }
  *fd = opened;
  return 0;
#else
  (void)folder;
  (void)fd;
  return EOPNOTSUPP;
#endif
}

int HostFileCalls::linkUnnamed(FileHandle fd, const std::string& path) {
  return ::linkat(AT_FDCWD, DescriptorPath(fdOf(fd)).text, AT_FDCWD, path.c_str(),
                  AT_SYMLINK_FOLLOW) == 0
             ? 0
             : errno;
}

// Not on this host: an unnamed file does that until it is named.
int HostFileCalls::deleteOnClose(FileHandle /*file*/, bool /*deleted*/) { return EOPNOTSUPP; }

int HostFileCalls::readAt(FileHandle fd, int64_t offset, uint8_t* data, size_t size, size_t* got) {
  ssize_t count;
  do {
    count = ::pread(fdOf(fd), data, size, static_cast<off_t>(offset));
  } while (count < 0 && errno == EINTR);
  if (count < 0) return errno;
  *got = static_cast<size_t>(count);
  return 0;
}

int HostFileCalls::write(FileHandle fd, const uint8_t* data, size_t size, size_t* written) {
  ssize_t count;
  do {
    count = ::write(fdOf(fd), data, size);
  } while (count < 0 && errno == EINTR);
  if (count < 0) return errno;
  *written = static_cast<size_t>(count);
  return 0;
}

void HostFileCalls::startWriting(FileHandle fd, int64_t offset, int64_t size) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // The error that a failed write leaves is kept for the flush to report.
  static_cast<void>(::sync_file_range(fdOf(fd), offset, size, SYNC_FILE_RANGE_WRITE));
#else
  static_cast<void>(fd);
  static_cast<void>(offset);
  static_cast<void>(size);
#endif
}

int HostFileCalls::flush(FileHandle fd) {
  int result;
  do {
    result = ::fsync(fdOf(fd));
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

int HostFileCalls::close(FileHandle fd) {
  // Not retried on EINTR: the descriptor is gone either way on this host,
  // and a retry could close a descriptor opened meanwhile.
  return ::close(fdOf(fd)) == 0 ? 0 : errno;
}

int HostFileCalls::inspect(const std::string& path, EntryInfo* info) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return errno;
  describe(status, info);
  return 0;
}

int HostFileCalls::inspectOpen(FileHandle fd, EntryInfo* info) {
  struct stat status {};
  if (::fstat(fdOf(fd), &status) != 0) return errno;
  describe(status, info);
  return 0;
}

int HostFileCalls::checkWritable(const std::string& path) {
  // The effective user decides, as it does for the writes themselves.
  if (::faccessat(AT_FDCWD, folderPath(path), W_OK, AT_EACCESS) != 0) return errno;
  // A file whose owner may not write it is read-only, as DOS marks a file:
  // a user whose privileges override its permissions (root) would replace
  // it otherwise, as the rename onto it asks nothing.
  struct stat status {};
  if (::stat(folderPath(path), &status) == 0 && S_ISREG(status.st_mode) &&
      (status.st_mode & S_IWUSR) == 0) {
    return EACCES;
  }
  return 0;
}

int HostFileCalls::listFolder(const std::string& path, std::vector<std::string>* names) {
  DIR* folder = ::opendir(folderPath(path));
  if (folder == nullptr) return errno;
  // Closed however the listing ends, also when memory for a name runs out.
  struct Closer {
    void operator()(DIR* open) const { ::closedir(open); }
  };
  std::unique_ptr<DIR, Closer> closer(folder);
  names->clear();
  int error = 0;
  for (;;) {
    errno = 0;
    struct dirent* entry = ::readdir(folder);
    if (entry == nullptr) {
      error = errno;
      break;
    }
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    names->push_back(std::move(name));
  }
  return error;
}

int HostFileCalls::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int HostFileCalls::remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

long HostFileCalls::processId() { return static_cast<long>(::getpid()); }

bool HostFileCalls::processExists(long pid) {
  // EPERM: it exists, and belongs to someone else.
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

void HostFileCalls::installInterruptCleanup() { installSignalCleanup(); }

// The file system holds interrupts only around a call that names or
// removes the output file and its registration, where a crash signal sent
// from outside must wait as well.
void HostFileCalls::holdInterrupts() { holdSignalsAndCrashes(); }

void HostFileCalls::releaseInterrupts() { releaseSignals(); }

size_t HostFileCalls::interruptPathCapacity() const { return kSignalPathCapacity; }

void HostFileCalls::setInterruptFile(const std::string& path) { setSignalTemporaryFile(path); }

void HostFileCalls::clearInterruptFile() { clearSignalTemporaryFile(); }

#ifndef __EMSCRIPTEN__
// The web edition's table is chosen in web/node_file_calls.cpp.
FileCalls& systemFileCalls() {
  static HostFileCalls calls;
  return calls;
}
#endif

}  // namespace gedconv
