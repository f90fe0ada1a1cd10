#include "platform/posix/host_file_system.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/run_end.h"
#include "platform/dos_name.h"
#include "platform/posix/file_errors.h"
#include "platform/posix/signal_cleanup.h"
#include "platform/temporary_name.h"

namespace gedconv {

namespace {

// Temporary names taken in turn when one is in use; beyond that something
// other than a chance clash is wrong.
constexpr int kTemporaryNameTries = 100;
// The path of the next temporary name of this process for the target
// `targetName` in `folder`.
std::string nextTemporaryPath(const std::string& folder, const std::string& targetName) {
  static unsigned long serial = 0;
  return temporaryPath(folder, targetName, ::getpid(), ++serial);
}

std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string folderToList(const std::string& folder) { return folder.empty() ? "." : folder; }

// An input file as it was when the run opened it.
struct OpenedInput {
  std::string path;
  EntryInfo info;
};
using OpenedInputs = std::vector<OpenedInput>;

// Ends the run with kDeviceIoError when an input is no longer what the run
// read: its name now names another file or none, or its length or time of
// change differ. Converted from a file that changed, the output would be
// made of two different versions of it.
void checkInputsUnchanged(FileCalls& calls, const OpenedInputs& inputs) {
  for (const OpenedInput& input : inputs) {
    EntryInfo now;
    if (calls.inspect(input.path, &now) != 0 || !(now.identity == input.info.identity) ||
        now.size != input.info.size || now.modified != input.info.modified) {
      fail(Failure::kDeviceIoError);
    }
  }
}

class HostInputFile final : public InputFile {
 public:
  HostInputFile(FileCalls& calls, int fd) : calls_(calls), fd_(fd) {}
  ~HostInputFile() override {
    // Nothing was written through it, so a failing close loses nothing.
    calls_.close(fd_);
  }
  HostInputFile(const HostInputFile&) = delete;
  HostInputFile& operator=(const HostInputFile&) = delete;

  int64_t length() override {
    EntryInfo info;
    if (calls_.inspectOpen(fd_, &info) != 0) fail(Failure::kDeviceIoError);
    return info.size;
  }

  void readAt(int64_t offset, std::span<uint8_t> out) override {
    size_t done = 0;
    if (offset < 0) {
      // The bytes before the start of the file are 0.
      uint64_t before = static_cast<uint64_t>(-(offset + 1)) + 1;
      done = before >= out.size() ? out.size() : static_cast<size_t>(before);
      std::fill_n(out.begin(), done, uint8_t{0});
    }
    while (done < out.size()) {
      size_t got = 0;
      int error = calls_.readAt(fd_, offset + static_cast<int64_t>(done), out.data() + done,
                                out.size() - done, &got);
      if (error != 0) fail(Failure::kDeviceIoError);
      if (got == 0) {
        // The end of the file: the rest is 0.
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(done), out.end(), uint8_t{0});
        return;
      }
      done += got;
    }
  }

 private:
  FileCalls& calls_;
  int fd_;
};

// The output file. Everything it needs is allocated before the file exists,
// so that running out of memory never strikes between the two. Where the
// host allows it the file has no name until commit() gives it the temporary
// name right before the rename; otherwise it is created under that name.
class HostOutputFile final : public OutputFile {
 public:
  HostOutputFile(FileCalls& calls, std::string folder, std::string storedName, std::string target,
                 std::shared_ptr<const OpenedInputs> inputs)
      : calls_(calls),
        folder_(std::move(folder)),
        storedName_(std::move(storedName)),
        target_(std::move(target)),
        inputs_(std::move(inputs)) {
    buffer_.reserve(kOutputBufferSize);
  }
  ~HostOutputFile() override { discard(); }
  HostOutputFile(const HostOutputFile&) = delete;
  HostOutputFile& operator=(const HostOutputFile&) = delete;

  // The file is there: `fd` open for writing, under `temporary` (already
  // registered with the signal handler), or unnamed when that is empty.
  void opened(int fd, std::string temporary) {
    fd_ = fd;
    temporary_ = std::move(temporary);
  }

  void write(std::string_view bytes) override {
    checkOpen();
    // A whole chunk with nothing held back goes out as it is: no copy.
    if (buffer_.empty() && bytes.size() >= kOutputBufferSize) {
      writeOut(bytes);
      return;
    }
    buffer_.append(bytes);
    if (buffer_.size() >= kOutputBufferSize) writeOutBuffer();
  }

  size_t chunkSize() const override { return kOutputBufferSize; }

  void commit() override {
    checkOpen();
    writeOutBuffer();
    if (int error = calls_.flush(fd_); error != 0) failAndDiscard(writeErrorFailure(error));
    try {
      checkInputsUnchanged(calls_, *inputs_);
    } catch (const RunEnd& changed) {
      failAndDiscard(changed.failure());
    }
    if (temporary_.empty()) giveTemporaryName();
    int error = calls_.close(fd_);
    fd_ = -1;  // closed even when close reports an error
    if (error != 0) failAndDiscard(writeErrorFailure(error));
    {
      SignalsHeld held;
      error = calls_.rename(temporary_, target_);
      if (error == 0) {
        clearSignalTemporaryFile();
        temporary_.clear();
      }
    }
    if (error != 0) failAndDiscard(renameErrorFailure(error));
    committed_ = true;
  }

 private:
  void checkOpen() {
    if (failure_) fail(*failure_);
    // A committed file takes no more bytes; the writer never asks it to.
    if (committed_) fail(Failure::kDeviceIoError);
  }

  // Links the unnamed file into its folder under a temporary name, the step
  // before the rename onto the target (which a link cannot replace).
  void giveTemporaryName() {
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
      std::string temporary = nextTemporaryPath(folder_, storedName_);
      if (temporary.size() >= kSignalPathCapacity) failAndDiscard(Failure::kBadFileName);
      int error = 0;
      {
        SignalsHeld held;
        error = calls_.linkUnnamed(fd_, temporary);
        if (error == 0) {
          setSignalTemporaryFile(temporary);
          temporary_ = std::move(temporary);
        }
      }
      if (error == 0) return;
      if (error != EEXIST) failAndDiscard(renameErrorFailure(error));
    }
    failAndDiscard(Failure::kDeviceIoError);
  }

  void writeOut(std::string_view bytes) {
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t left = bytes.size();
    while (left > 0) {
      size_t written = 0;
      int error = calls_.write(fd_, data, left, &written);
      if (error != 0) failAndDiscard(writeErrorFailure(error));
      // No progress and no error: the device takes nothing more.
      if (written == 0) failAndDiscard(Failure::kDeviceIoError);
      data += written;
      left -= written;
    }
    written_ += static_cast<int64_t>(bytes.size());
    if (written_ - writingStarted_ >= kStartWritingStep) {
      calls_.startWriting(fd_, writingStarted_, written_ - writingStarted_);
      writingStarted_ = written_;
    }
  }

  void writeOutBuffer() {
    writeOut(buffer_);
    buffer_.clear();
  }

  [[noreturn]] void failAndDiscard(Failure failure) {
    failure_ = failure;
    discard();
    fail(failure);
  }

  // Removes the temporary file (an unnamed one goes with its descriptor);
  // the target was never touched.
  void discard() {
    if (fd_ >= 0) {
      calls_.close(fd_);
      fd_ = -1;
    }
    if (!temporary_.empty()) {
      SignalsHeld held;
      calls_.remove(temporary_);
      clearSignalTemporaryFile();
      temporary_.clear();
    }
  }

  FileCalls& calls_;
  int fd_ = -1;
  // Bytes written out so far, and how many of them the host was asked to
  // start writing to the device.
  int64_t written_ = 0;
  int64_t writingStarted_ = 0;
  std::string folder_;
  std::string storedName_;
  std::string temporary_;
  std::string target_;
  std::shared_ptr<const OpenedInputs> inputs_;
  std::string buffer_;
  std::optional<Failure> failure_;
  bool committed_ = false;
};

class HostFileSystem final : public FileSystem {
 public:
  HostFileSystem(FileCalls& calls, std::string baseFolder)
      : calls_(calls), base_(std::move(baseFolder)) {}

  std::unique_ptr<InputFile> openInput(std::string_view dosName) override {
    return open(dosName, /*missingIsNull=*/false);
  }

  std::unique_ptr<InputFile> openInputIfPresent(std::string_view dosName) override {
    return open(dosName, /*missingIsNull=*/true);
  }

  std::unique_ptr<OutputFile> createOutput(std::string_view dosName) override {
    installSignalCleanup();
    Target target = findTarget(dosName);
    if (target.exists && target.info.kind == EntryKind::kFolder) fail(Failure::kAccessError);
    // Replacing an input would lose the data that is being converted.
    if (target.exists && wasOpened(target.info.identity)) fail(Failure::kAccessError);
    checkInputsUnchanged(calls_, *inputs_);
    if (int denied = calls_.checkWritable(folderToList(target.folder)); denied != 0) {
      fail(denied == ENOENT ? Failure::kPathNotFound : openErrorFailure(denied));
    }
    // Written in place, a read-only file could not be replaced either.
    if (target.exists) {
      if (int denied = calls_.checkWritable(target.path); denied != 0) {
        fail(openErrorFailure(denied));
      }
    }

    removeTemporaryFilesOfEndedRuns(target.folder);

    auto file = std::make_unique<HostOutputFile>(calls_, target.folder, target.storedName,
                                                 target.path, inputs_);
    int fd = -1;
    int error = calls_.createUnnamed(folderToList(target.folder), &fd);
    if (error == 0) {
      file->opened(fd, {});
      return file;
    }
    if (error != EOPNOTSUPP) failCreating(error);
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
      std::string temporary = nextTemporaryPath(target.folder, target.storedName);
      if (temporary.size() >= kSignalPathCapacity) fail(Failure::kBadFileName);
      {
        // Created and registered as one step: a signal between the two
        // would leave the file behind.
        SignalsHeld held;
        error = calls_.createNew(temporary, &fd);
        if (error == 0) setSignalTemporaryFile(temporary);
      }
      if (error == EEXIST) continue;
      if (error != 0) failCreating(error);
      file->opened(fd, std::move(temporary));
      return file;
    }
    fail(Failure::kDeviceIoError);
  }

  bool isInput(std::string_view dosName) override {
    Target found = findTarget(dosName);
    return found.exists && wasOpened(found.info.identity);
  }

 private:
  // The file that createOutput of a name replaces, or creates.
  struct Target {
    std::string folder;
    std::string storedName;  // the name as stored, or as typed for a new file
    std::string path;
    bool exists = false;
    EntryInfo info;
  };

  Target findTarget(std::string_view dosName) {
    HostName name = parseDosName(dosName);
    Target found;
    found.folder = resolveFolders(name);
    found.storedName = name.file;
    int error = calls_.inspect(join(found.folder, found.storedName), &found.info);
    if (error == ENOENT) {
      // The file that DOS would replace, in whatever case it is stored.
      if (std::optional<std::string> match = findIgnoringCase(found.folder, name.file)) {
        found.storedName = *match;
        error = calls_.inspect(join(found.folder, found.storedName), &found.info);
      }
    }
    if (error != 0 && error != ENOENT) fail(openErrorFailure(error));
    found.path = join(found.folder, found.storedName);
    found.exists = error == 0;
    return found;
  }

  bool wasOpened(const FileIdentity& identity) const {
    return std::any_of(inputs_->begin(), inputs_->end(),
                       [&](const OpenedInput& input) { return input.info.identity == identity; });
  }

  [[noreturn]] static void failCreating(int error) {
    // The folder was there a moment ago; it is the path that went away.
    if (error == ENOENT) fail(Failure::kPathNotFound);
    fail(openErrorFailure(error));
  }

  // A run that was killed where no handler runs (SIGKILL, a power cut) and
  // that wrote under a temporary name left that file behind. Whatever stands
  // in the folder under the temporary name of a process that no longer
  // exists is removed; a failure to do so only leaves it.
  void removeTemporaryFilesOfEndedRuns(const std::string& folder) {
    std::vector<std::string> names;
    if (calls_.listFolder(folderToList(folder), &names) != 0) return;
    for (const std::string& name : names) {
      const long owner = processOfTemporaryName(name);
      if (owner == 0 || calls_.processExists(owner)) continue;
      EntryInfo info;
      const std::string path = join(folder, name);
      if (calls_.inspect(path, &info) == 0 && info.kind == EntryKind::kFile) calls_.remove(path);
    }
  }

  std::unique_ptr<InputFile> open(std::string_view dosName, bool missingIsNull) {
    HostName name = parseDosName(dosName);
    std::string folder = resolveFolders(name);
    int fd = -1;
    std::string path = join(folder, name.file);
    int error = calls_.openRead(path, &fd);
    if (error == ENOENT) {
      std::optional<std::string> match = findIgnoringCase(folder, name.file);
      if (match && *match != name.file) {
        path = join(folder, *match);
        error = calls_.openRead(path, &fd);
      }
    }
    if (error == ENOENT && missingIsNull) return nullptr;
    if (error != 0) fail(openErrorFailure(error));
    std::unique_ptr<HostInputFile> file;
    try {
      file = std::make_unique<HostInputFile>(calls_, fd);
    } catch (const std::bad_alloc&) {
      calls_.close(fd);
      throw;
    }
    EntryInfo info;
    if (calls_.inspectOpen(fd, &info) != 0) fail(Failure::kDeviceIoError);
    // Only a file holds data: a folder (which this host opens for reading
    // like a file), a FIFO (whose data a read takes away) or a device (which
    // never ends) is refused, as DOS refuses a folder.
    if (info.kind != EntryKind::kFile) fail(Failure::kAccessError);
    inputs_->push_back({path, info});
    return file;
  }

  // The host path of the folder that holds the file of `name`.
  std::string resolveFolders(const HostName& name) {
    std::string folder = name.absolute ? std::string("/") : base_;
    for (const std::string& part : name.folders) {
      std::string path = join(folder, part);
      EntryInfo info;
      int error = calls_.inspect(path, &info);
      if (error == ENOENT) {
        std::optional<std::string> match = findIgnoringCase(folder, part);
        if (!match) fail(Failure::kPathNotFound);
        path = join(folder, *match);
        error = calls_.inspect(path, &info);
      }
      if (error == ENOENT) fail(Failure::kPathNotFound);
      if (error != 0) fail(openErrorFailure(error));
      if (info.kind != EntryKind::kFolder) fail(Failure::kPathNotFound);
      folder = std::move(path);
    }
    return folder;
  }

  std::optional<std::string> findIgnoringCase(const std::string& folder,
                                              const std::string& wanted) {
    std::vector<std::string> names;
    int error = calls_.listFolder(folderToList(folder), &names);
    if (error == ENOENT) fail(Failure::kPathNotFound);
    if (error != 0) fail(openErrorFailure(error));
    return matchEntry(wanted, names);
  }

  FileCalls& calls_;
  std::string base_;
  // Every file opened as an input so far, closed ones included: the output
  // may replace none of them, and none may have changed when it is complete.
  std::shared_ptr<OpenedInputs> inputs_ = std::make_shared<OpenedInputs>();
};

}  // namespace

std::unique_ptr<FileSystem> makeHostFileSystem(FileCalls& calls, std::string baseFolder) {
  return std::make_unique<HostFileSystem>(calls, std::move(baseFolder));
}

}  // namespace gedconv
