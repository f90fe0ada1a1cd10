#include "platform/host_file_system.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/run_end.h"
#include "platform/dos_name.h"
#include "platform/temporary_name.h"

namespace gedconv {

namespace {

// Temporary names taken in turn when one is in use; beyond that something
// other than a chance clash is wrong.
constexpr int kTemporaryNameTries = 100;

// Interrupts held back for a scope (FileCalls::holdInterrupts).
class InterruptsHeld {
 public:
  explicit InterruptsHeld(FileCalls& calls) : calls_(calls) { calls_.holdInterrupts(); }
  ~InterruptsHeld() { calls_.releaseInterrupts(); }
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

 private:
  FileCalls& calls_;
};

// The path of the next temporary name of this process for the target
// `targetName` in `folder`.
std::string nextTemporaryPath(FileCalls& calls, const std::string& folder,
                              const std::string& targetName) {
  static unsigned long serial = 0;
  return temporaryPath(calls.join(folder, {}), targetName, calls.processId(), ++serial);
}

// An input file as it was when the run opened it.
struct OpenedInput {
  std::string path;
  EntryInfo info;
};
using OpenedInputs = std::vector<OpenedInput>;

// Ends the run with kDeviceIoError when an input is no longer what the run
// read: its name now names another file or none, or its length, time of
// change or time of status change differ. Converted from a file that
// changed, the output would be made of two different versions of it; a
// file rewritten in place whose time of change was put back afterwards
// still has a later status change. (A link made to an input, or a change
// of its permissions, moves that time too, and counts as a change.)
void checkInputsUnchanged(FileCalls& calls, const OpenedInputs& inputs) {
  for (const OpenedInput& input : inputs) {
    EntryInfo now;
    if (calls.inspect(input.path, &now) != 0 || !(now.identity == input.info.identity) ||
        now.size != input.info.size || now.modified != input.info.modified ||
        now.statusChanged != input.info.statusChanged) {
      fail(Failure::kDeviceIoError);
    }
  }
}

class HostInputFile final : public InputFile {
 public:
  HostInputFile(FileCalls& calls, FileHandle file) : calls_(calls), file_(file) {}
  ~HostInputFile() override {
    // Nothing was written through it, so a failing close loses nothing.
    calls_.close(file_);
  }
  HostInputFile(const HostInputFile&) = delete;
  HostInputFile& operator=(const HostInputFile&) = delete;

  int64_t length() override {
    EntryInfo info;
    if (calls_.inspectOpen(file_, &info) != 0) fail(Failure::kDeviceIoError);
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
      int error = calls_.readAt(file_, offset + static_cast<int64_t>(done), out.data() + done,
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
  FileHandle file_;
};

// The output file. Everything it needs is allocated before the file exists,
// so that running out of memory never strikes between the two. Where the
// host allows it the file has no name until commit() gives it the temporary
// name right before the rename; otherwise it is created under that name,
// and deleted when its handle closes until the commit keeps it, where the
// host can do that.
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

  // The file is there: `file` open for writing, under `temporary` (already
  // registered for removal by an interrupt), or unnamed when that is empty.
  void opened(FileHandle file, std::string temporary) {
    file_ = file;
    temporary_ = std::move(temporary);
    // Until the commit the named file goes with its handle, so that not
    // even a killed process leaves it behind; where the host cannot do
    // that, the interrupt clean-up and the destructor still remove it.
    if (!temporary_.empty()) deletedOnClose_ = calls_.deleteOnClose(file_, true) == 0;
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
    if (int error = calls_.flush(file_); error != 0) {
      failAndDiscard(calls_.writeFailure(error));
    }
    try {
      checkInputsUnchanged(calls_, *inputs_);
    } catch (const RunEnd& changed) {
      failAndDiscard(changed.failure());
    }
    // The rename below replaces a target whatever its permissions: one made
    // read-only since the run began is refused here, as at the start.
    if (int denied = calls_.checkWritable(target_); denied != 0 && !calls_.isMissing(denied)) {
      failAndDiscard(calls_.openFailure(denied));
    }
    if (temporary_.empty()) giveTemporaryName();
    // Kept from now on: the rename below gives it the target's name.
    if (deletedOnClose_) {
      if (calls_.deleteOnClose(file_, false) != 0) failAndDiscard(Failure::kDeviceIoError);
      deletedOnClose_ = false;
    }
    int error = calls_.close(file_);
    file_ = kNoFile;  // closed even when close reports an error
    if (error != 0) failAndDiscard(calls_.writeFailure(error));
    {
      InterruptsHeld held(calls_);
      error = calls_.rename(temporary_, target_);
      if (error == 0) {
        calls_.clearInterruptFile();
        temporary_.clear();
      }
    }
    if (error != 0) failAndDiscard(calls_.renameFailure(error));
    committed_ = true;
  }

 private:
  static constexpr FileHandle kNoFile = -1;

  void checkOpen() {
    if (failure_) fail(*failure_);
    // A committed file takes no more bytes; the writer never asks it to.
    if (committed_) fail(Failure::kDeviceIoError);
  }

  // Links the unnamed file into its folder under a temporary name, the step
  // before the rename onto the target (which a link cannot replace).
  void giveTemporaryName() {
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
      std::string temporary = nextTemporaryPath(calls_, folder_, storedName_);
      if (temporary.size() >= calls_.interruptPathCapacity()) {
        failAndDiscard(Failure::kBadFileName);
      }
      int error = 0;
      {
        InterruptsHeld held(calls_);
        error = calls_.linkUnnamed(file_, temporary);
        if (error == 0) {
          calls_.setInterruptFile(temporary);
          temporary_ = std::move(temporary);
        }
      }
      if (error == 0) return;
      if (!calls_.isTaken(error)) failAndDiscard(calls_.renameFailure(error));
    }
    failAndDiscard(Failure::kDeviceIoError);
  }

  void writeOut(std::string_view bytes) {
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t left = bytes.size();
    while (left > 0) {
      size_t written = 0;
      int error = calls_.write(file_, data, left, &written);
      if (error != 0) failAndDiscard(calls_.writeFailure(error));
      // No progress and no error: the device takes nothing more.
      if (written == 0) failAndDiscard(Failure::kDeviceIoError);
      data += written;
      left -= written;
    }
    written_ += static_cast<int64_t>(bytes.size());
    if (written_ - writingStarted_ >= kStartWritingStep) {
      calls_.startWriting(file_, writingStarted_, written_ - writingStarted_);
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

  // Removes the temporary file (an unnamed one goes with its handle); the
  // target was never touched.
  void discard() {
    if (file_ != kNoFile) {
      calls_.close(file_);
      file_ = kNoFile;
    }
    if (!temporary_.empty()) {
      InterruptsHeld held(calls_);
      calls_.remove(temporary_);
      calls_.clearInterruptFile();
      temporary_.clear();
    }
  }

  FileCalls& calls_;
  FileHandle file_ = kNoFile;
  bool deletedOnClose_ = false;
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
    calls_.installInterruptCleanup();
    Target target = findTarget(dosName);
    if (target.exists && target.info.kind == EntryKind::kFolder) fail(Failure::kAccessError);
    // Replacing an input would lose the data that is being converted.
    if (target.exists && wasOpened(target.info.identity)) fail(Failure::kAccessError);
    checkInputsUnchanged(calls_, *inputs_);
    if (int denied = calls_.checkWritable(target.folder); denied != 0) {
      fail(calls_.isMissing(denied) ? Failure::kPathNotFound : calls_.openFailure(denied));
    }
    // Written in place, a read-only file could not be replaced either.
    if (target.exists) {
      if (int denied = calls_.checkWritable(target.path); denied != 0) {
        fail(calls_.openFailure(denied));
      }
    }

    removeTemporaryFilesOfEndedRuns(target.folder, target.storedName);

    auto file = std::make_unique<HostOutputFile>(calls_, target.folder, target.storedName,
                                                 target.path, inputs_);
    FileHandle handle = -1;
    int error = calls_.createUnnamed(target.folder, &handle);
    if (error == 0) {
      file->opened(handle, {});
      return file;
    }
    if (!calls_.isUnsupported(error)) failCreating(error);
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
      std::string temporary = nextTemporaryPath(calls_, target.folder, target.storedName);
      if (temporary.size() >= calls_.interruptPathCapacity()) fail(Failure::kBadFileName);
      {
        // Created and registered as one step: an interrupt between the two
        // would leave the file behind.
        InterruptsHeld held(calls_);
        error = calls_.createNew(temporary, &handle);
        if (error == 0) calls_.setInterruptFile(temporary);
      }
      if (calls_.isTaken(error)) continue;
      if (error != 0) failCreating(error);
      file->opened(handle, std::move(temporary));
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
    PathName name = calls_.splitName(dosName, /*forOutput=*/true);
    Target found;
    found.folder = resolveFolders(name);
    found.storedName = name.file;
    int error = calls_.inspect(calls_.join(found.folder, found.storedName), &found.info);
    if (calls_.isMissing(error) && !calls_.lookupIgnoresCase()) {
      // The file that DOS would replace, in whatever case it is stored.
      if (std::optional<std::string> match = findIgnoringCase(found.folder, name.file)) {
        found.storedName = *match;
        error = calls_.inspect(calls_.join(found.folder, found.storedName), &found.info);
      }
    }
    if (error != 0 && !calls_.isMissing(error)) fail(calls_.openFailure(error));
    found.exists = error == 0;
    // The file that is replaced keeps the name it is stored under.
    std::string stored;
    if (found.exists && calls_.lookupIgnoresCase() &&
        calls_.storedName(calls_.join(found.folder, found.storedName), &stored) == 0) {
      found.storedName = std::move(stored);
    }
    found.path = calls_.join(found.folder, found.storedName);
    return found;
  }

  bool wasOpened(const FileIdentity& identity) const {
    return std::any_of(inputs_->begin(), inputs_->end(),
                       [&](const OpenedInput& input) { return input.info.identity == identity; });
  }

  [[noreturn]] void failCreating(int error) {
    // The folder was there a moment ago; it is the path that went away.
    if (calls_.isMissing(error)) fail(Failure::kPathNotFound);
    fail(calls_.openFailure(error));
  }

  // A run that was killed where no handler runs (SIGKILL, a power cut) and
  // that wrote under a temporary name left that file behind. A file in the
  // folder under a temporary name of this target (temporary_name.h) whose
  // process no longer exists is removed; a failure to do so only leaves it.
  // Names of that shape for other targets are left to runs that write them.
  void removeTemporaryFilesOfEndedRuns(const std::string& folder, const std::string& target) {
    std::vector<std::string> names;
    if (calls_.listFolder(folder, &names) != 0) return;
    for (const std::string& name : names) {
      if (!isTemporaryNameOf(name, target)) continue;
      const long owner = processOfTemporaryName(name);
      if (calls_.processExists(owner)) continue;
      EntryInfo info;
      const std::string path = calls_.join(folder, name);
      if (calls_.inspect(path, &info) == 0 && info.kind == EntryKind::kFile) calls_.remove(path);
    }
  }

  std::unique_ptr<InputFile> open(std::string_view dosName, bool missingIsNull) {
    PathName name = calls_.splitName(dosName, /*forOutput=*/false);
    std::string folder = resolveFolders(name);
    FileHandle handle = -1;
    std::string path = calls_.join(folder, name.file);
    int error = calls_.openRead(path, &handle);
    if (calls_.isMissing(error) && !calls_.lookupIgnoresCase()) {
      std::optional<std::string> match = findIgnoringCase(folder, name.file);
      if (match && *match != name.file) {
        path = calls_.join(folder, *match);
        error = calls_.openRead(path, &handle);
      }
    }
    if (calls_.isMissing(error) && missingIsNull) return nullptr;
    if (error != 0) fail(calls_.openFailure(error));
    std::unique_ptr<HostInputFile> file;
    try {
      file = std::make_unique<HostInputFile>(calls_, handle);
    } catch (const std::bad_alloc&) {
      calls_.close(handle);
      throw;
    }
    EntryInfo info;
    if (calls_.inspectOpen(handle, &info) != 0) fail(Failure::kDeviceIoError);
    // Only a file holds data: a folder (which a host may open for reading
    // like a file), a FIFO or a pipe (whose data a read takes away) or a
    // device (which never ends) is refused, as DOS refuses a folder.
    if (info.kind != EntryKind::kFile) fail(Failure::kAccessError);
    inputs_->push_back({path, info});
    return file;
  }

  // The host path of the folder that holds the file of `name`.
  std::string resolveFolders(const PathName& name) {
    std::string folder = name.fromBase ? base_ : name.start;
    for (const std::string& part : name.folders) {
      std::string path = calls_.join(folder, part);
      EntryInfo info;
      int error = calls_.inspect(path, &info);
      if (calls_.isMissing(error) && !calls_.lookupIgnoresCase()) {
        std::optional<std::string> match = findIgnoringCase(folder, part);
        if (!match) fail(Failure::kPathNotFound);
        path = calls_.join(folder, *match);
        error = calls_.inspect(path, &info);
      }
      if (calls_.isMissing(error)) fail(Failure::kPathNotFound);
      if (error != 0) fail(calls_.openFailure(error));
      if (info.kind != EntryKind::kFolder) fail(Failure::kPathNotFound);
      folder = std::move(path);
    }
    return folder;
  }

  std::optional<std::string> findIgnoringCase(const std::string& folder,
                                              const std::string& wanted) {
    std::vector<std::string> names;
    int error = calls_.listFolder(folder, &names);
    if (calls_.isMissing(error)) fail(Failure::kPathNotFound);
    if (error != 0) fail(calls_.openFailure(error));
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
