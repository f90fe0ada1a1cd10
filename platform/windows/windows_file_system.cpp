#include "platform/windows/windows_file_system.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/run_end.h"
#include "platform/windows/console_interrupt.h"
#include "platform/windows/windows_errors.h"
#include "platform/windows/windows_name.h"

namespace gedconv {

namespace {

// Temporary names taken in turn when one is in use; beyond that something
// other than a chance clash is wrong.
constexpr int kTemporaryNameTries = 100;
// Bytes the output file holds back before it writes them out.
constexpr size_t kOutputBufferSize = 64 * 1024;
// Characters of the target's name kept in the temporary name, so that the
// temporary name stays within the system's limit for one name.
constexpr size_t kTargetNameInTemporary = 200;

// An input file as it was when the run opened it.
struct OpenedInput {
  std::wstring path;
  EntryInfo info;
};
using OpenedInputs = std::vector<OpenedInput>;

// Ends the run with kDeviceIoError when an input is no longer what the run
// read: its name now names another file or none, or its length or time of
// change differ. Converted from a file that changed, the output would be
// made of two different versions of it.
void checkInputsUnchanged(WindowsFileCalls& calls, const OpenedInputs& inputs) {
  for (const OpenedInput& input : inputs) {
    EntryInfo now;
    bool readOnly = false;
    if (calls.inspect(input.path, &now, &readOnly) != 0 || !(now.identity == input.info.identity) ||
        now.size != input.info.size || now.modified != input.info.modified) {
      fail(Failure::kDeviceIoError);
    }
  }
}

class WindowsInputFile final : public InputFile {
 public:
  WindowsInputFile(WindowsFileCalls& calls, FileHandle file) : calls_(calls), file_(file) {}
  ~WindowsInputFile() override {
    // Nothing was written through it, so a failing close loses nothing.
    calls_.close(file_);
  }
  WindowsInputFile(const WindowsInputFile&) = delete;
  WindowsInputFile& operator=(const WindowsInputFile&) = delete;

  int64_t length() override {
    EntryInfo info;
    if (calls_.inspectOpen(file_, &info) != 0) fail(Failure::kDeviceIoError);
    return info.size;
  }

  void readAt(int64_t offset, std::span<uint8_t> out) override {
    std::fill(out.begin(), out.end(), uint8_t{0});
    size_t done = 0;
    if (offset < 0) {
      // The bytes before the start of the file stay 0.
      uint64_t before = static_cast<uint64_t>(-(offset + 1)) + 1;
      if (before >= out.size()) return;
      done = static_cast<size_t>(before);
    }
    while (done < out.size()) {
      size_t got = 0;
      uint32_t error = calls_.readAt(file_, offset + static_cast<int64_t>(done), out.data() + done,
                                     out.size() - done, &got);
      if (error != 0) fail(Failure::kDeviceIoError);
      if (got == 0) return;  // the end of the file: the rest stays 0
      done += got;
    }
  }

 private:
  WindowsFileCalls& calls_;
  FileHandle file_;
};

class WindowsOutputFile final : public OutputFile {
 public:
  WindowsOutputFile(WindowsFileCalls& calls, FileHandle file, bool deletedOnClose,
                    std::wstring temporary, std::wstring target,
                    std::shared_ptr<const OpenedInputs> inputs)
      : calls_(calls),
        file_(file),
        deletedOnClose_(deletedOnClose),
        temporary_(std::move(temporary)),
        target_(std::move(target)),
        inputs_(std::move(inputs)) {
    buffer_.reserve(kOutputBufferSize);
  }
  ~WindowsOutputFile() override { discard(); }
  WindowsOutputFile(const WindowsOutputFile&) = delete;
  WindowsOutputFile& operator=(const WindowsOutputFile&) = delete;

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
    if (uint32_t error = calls_.flush(file_); error != 0) {
      failAndDiscard(windowsWriteErrorFailure(error));
    }
    try {
      checkInputsUnchanged(calls_, *inputs_);
    } catch (const RunEnd& changed) {
      failAndDiscard(changed.failure());
    }
    // Kept from now on: the move below gives it the target's name.
    if (deletedOnClose_) {
      if (uint32_t error = calls_.deleteOnClose(file_, false); error != 0) {
        failAndDiscard(Failure::kDeviceIoError);
      }
      deletedOnClose_ = false;
    }
    uint32_t error = calls_.close(file_);
    file_ = nullptr;  // closed even when the close reports an error
    if (error != 0) failAndDiscard(windowsWriteErrorFailure(error));
    {
      InterruptsHeld held;
      error = calls_.replace(temporary_, target_);
      if (error == 0) {
        clearInterruptTemporaryFile();
        temporary_.clear();
      }
    }
    if (error != 0) failAndDiscard(windowsReplaceErrorFailure(error));
    committed_ = true;
  }

 private:
  void checkOpen() {
    if (failure_) fail(*failure_);
    // A committed file takes no more bytes; the writer never asks it to.
    if (committed_) fail(Failure::kDeviceIoError);
  }

  void writeOut(std::string_view bytes) {
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t left = bytes.size();
    while (left > 0) {
      size_t written = 0;
      uint32_t error = calls_.write(file_, data, left, &written);
      if (error != 0) failAndDiscard(windowsWriteErrorFailure(error));
      // No progress and no error: the device takes nothing more.
      if (written == 0) failAndDiscard(Failure::kDeviceIoError);
      data += written;
      left -= written;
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

  // Removes the temporary file; the target was never touched.
  void discard() {
    if (file_ != nullptr) {
      calls_.close(file_);
      file_ = nullptr;
    }
    if (!temporary_.empty()) {
      InterruptsHeld held;
      calls_.remove(temporary_);
      clearInterruptTemporaryFile();
      temporary_.clear();
    }
  }

  WindowsFileCalls& calls_;
  FileHandle file_;
  bool deletedOnClose_;
  std::wstring temporary_;
  std::wstring target_;
  std::shared_ptr<const OpenedInputs> inputs_;
  std::string buffer_;
  std::optional<Failure> failure_;
  bool committed_ = false;
};

class WindowsFileSystem final : public FileSystem {
 public:
  WindowsFileSystem(WindowsFileCalls& calls, unsigned codePage)
      : calls_(calls), codePage_(codePage) {}

  std::unique_ptr<InputFile> openInput(std::string_view dosName) override {
    return open(dosName, /*missingIsNull=*/false);
  }

  std::unique_ptr<InputFile> openInputIfPresent(std::string_view dosName) override {
    return open(dosName, /*missingIsNull=*/true);
  }

  std::unique_ptr<OutputFile> createOutput(std::string_view dosName) override {
    installInterruptCleanup();
    Target target = findTarget(dosName);
    if (target.exists) {
      if (target.info.kind != EntryKind::kFile || target.readOnly) fail(Failure::kAccessError);
      // Replacing an input would lose the data that is being converted.
      if (wasOpened(target.info.identity)) fail(Failure::kAccessError);
    }
    checkInputsUnchanged(calls_, *inputs_);
    const WindowsName& name = target.name;
    uint32_t error = 0;
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
      std::wstring temporary = name.folder + temporaryName(name.file);
      FileHandle file = nullptr;
      {
        // Created and registered as one step: an interrupt between the two
        // would leave the file behind.
        InterruptsHeld held;
        error = calls_.createNew(temporary, &file);
        if (error == 0) setInterruptTemporaryFile(temporary);
      }
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      // The folder was there a moment ago; it is the path that went away.
      if (error == ERROR_FILE_NOT_FOUND) fail(Failure::kPathNotFound);
      if (error != 0) fail(windowsOpenErrorFailure(error));
      // Until the commit the file goes with its handle, so that not even a
      // killed process leaves it behind; where the file system cannot do
      // that, the interrupt handler and the destructor still remove it.
      const bool deletedOnClose = calls_.deleteOnClose(file, true) == 0;
      return std::make_unique<WindowsOutputFile>(calls_, file, deletedOnClose, std::move(temporary),
                                                 std::move(target.path), inputs_);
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
    WindowsName name;
    std::wstring path;  // an existing file under the name it is stored as
    bool exists = false;
    bool readOnly = false;
    EntryInfo info;
  };

  Target findTarget(std::string_view dosName) {
    Target found;
    found.name = parseWindowsName(dosName, codePage_);
    refuseMissingDrive(found.name);
    found.path = found.name.path();
    refuseDevice(found.path);
    uint32_t error = calls_.inspect(found.path, &found.info, &found.readOnly);
    if (error != 0 && error != ERROR_FILE_NOT_FOUND) fail(windowsOpenErrorFailure(error));
    found.exists = error == 0;
    // The file that is replaced keeps the name it is stored under.
    std::wstring stored;
    if (found.exists && calls_.storedName(found.path, &stored) == 0) {
      found.path = found.name.folder + stored;
    }
    return found;
  }

  bool wasOpened(const FileIdentity& identity) const {
    return std::any_of(inputs_->begin(), inputs_->end(),
                       [&](const OpenedInput& input) { return input.info.identity == identity; });
  }

  std::unique_ptr<InputFile> open(std::string_view dosName, bool missingIsNull) {
    WindowsName name = parseWindowsName(dosName, codePage_);
    refuseMissingDrive(name);
    FileHandle file = nullptr;
    uint32_t error = calls_.openRead(name.path(), &file);
    if (error == ERROR_FILE_NOT_FOUND && missingIsNull) return nullptr;
    if (error != 0) fail(windowsOpenErrorFailure(error));
    auto input = std::make_unique<WindowsInputFile>(calls_, file);
    EntryInfo info;
    if (calls_.inspectOpen(file, &info) != 0) fail(Failure::kDeviceIoError);
    // Only files on a disk are inputs: not the console, a printer or a pipe
    // that a device name ("CON", "PRN") or a pipe name opens.
    if (info.kind != EntryKind::kFile) fail(Failure::kAccessError);
    inputs_->push_back({name.path(), info});
    return input;
  }

  // A drive that is not there is a path that cannot be found, whatever the
  // system answers for a file on it.
  void refuseMissingDrive(const WindowsName& name) {
    if (wchar_t drive = driveOf(name); drive != 0 && !calls_.hasDrive(drive)) {
      fail(Failure::kPathNotFound);
    }
  }

  // A device name ("NUL", "PRN", "COM1") is no file to write a GEDCOM file
  // into; the system's full path of one starts with "\\.\".
  void refuseDevice(const std::wstring& path) {
    std::wstring full;
    if (calls_.fullPath(path, &full) != 0) return;  // the creation will tell
    if (full.rfind(L"\\\\.\\", 0) == 0) fail(Failure::kAccessError);
  }

  // Beside the target, named after it, and unique to this process.
  static std::wstring temporaryName(const std::wstring& targetName) {
    static unsigned long serial = 0;
    std::wstring name = L".";
    name += targetName.substr(0, kTargetNameInTemporary);
    name += L'.';
    name += std::to_wstring(GetCurrentProcessId());
    name += L'-';
    name += std::to_wstring(++serial);
    name += L".tmp";
    return name;
  }

  WindowsFileCalls& calls_;
  unsigned codePage_;
  // Every file opened as an input so far, closed ones included: the output
  // may replace none of them, and none may have changed when it is complete.
  std::shared_ptr<OpenedInputs> inputs_ = std::make_shared<OpenedInputs>();
};

}  // namespace

std::unique_ptr<FileSystem> makeWindowsFileSystem(WindowsFileCalls& calls, unsigned codePage) {
  return std::make_unique<WindowsFileSystem>(calls, codePage);
}

}  // namespace gedconv
