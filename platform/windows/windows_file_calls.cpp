#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/host_file_calls.h"
#include "platform/windows/console_interrupt.h"
#include "platform/windows/windows_errors.h"
#include "platform/windows/windows_name.h"

namespace gedconv {

namespace {

// One call moves at most this many bytes; DWORD counts are 32 bits.
constexpr size_t kMaxTransfer = 1u << 30;

int lastError() {
  DWORD error = GetLastError();
  return static_cast<int>(error != 0 ? error : ERROR_GEN_FAILURE);
}

HANDLE handleOf(FileHandle file) { return reinterpret_cast<HANDLE>(file); }
FileHandle fileOf(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

// The file system spells paths in UTF-8; the system takes UTF-16.
bool toWide(const std::string& text, std::wstring* wide) {
  wide->clear();
  if (text.empty()) return true;
  const int size = static_cast<int>(text.size());
  int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return false;
  wide->resize(static_cast<size_t>(length));
  return MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide->data(), length) == length;
}

std::string toUtf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) fail(Failure::kBadFileName);
  std::string text(static_cast<size_t>(length), '\0');
  if (WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr) !=
      length) {
    fail(Failure::kBadFileName);
  }
  return text;
}

// `path` in UTF-16: 0, or the error of a path that is no text.
int widen(const std::string& path, std::wstring* wide) {
  return toWide(path, wide) ? 0 : static_cast<int>(ERROR_NO_UNICODE_TRANSLATION);
}

int describe(HANDLE file, EntryInfo* info, bool* readOnly) {
  SetLastError(0);
  DWORD type = GetFileType(file);
  if (type == FILE_TYPE_UNKNOWN && GetLastError() != 0) return lastError();
  if (type != FILE_TYPE_DISK) {
    *info = EntryInfo{};
    *readOnly = false;
    return 0;
  }
  BY_HANDLE_FILE_INFORMATION about{};
  if (!GetFileInformationByHandle(file, &about)) return lastError();
  info->kind =
      (about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::kFolder : EntryKind::kFile;
  info->size =
      static_cast<int64_t>((static_cast<uint64_t>(about.nFileSizeHigh) << 32) | about.nFileSizeLow);
  info->identity.device = about.dwVolumeSerialNumber;
  info->identity.node = (static_cast<uint64_t>(about.nFileIndexHigh) << 32) | about.nFileIndexLow;
  // In 100-nanosecond steps since 1601.
  const uint64_t written = (static_cast<uint64_t>(about.ftLastWriteTime.dwHighDateTime) << 32) |
                           about.ftLastWriteTime.dwLowDateTime;
  info->modified = static_cast<int64_t>(written) * 100;
  // The last change of the file's status (its contents, its links, its
  // attributes), which setting the time of change does not put back.
  FILE_BASIC_INFO basic{};
  info->statusChanged = GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic)
                            ? static_cast<int64_t>(basic.ChangeTime.QuadPart) * 100
                            : 0;
  *readOnly = (about.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  return 0;
}

// What the path names, and whether it is read-only.
int inspectPath(const std::wstring& path, EntryInfo* info, bool* readOnly) {
  // Opened for no access at all, folders included: only to ask about it.
  HANDLE opened =
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return lastError();
  int error = describe(opened, info, readOnly);
  CloseHandle(opened);
  return error;
}

// The full path the system makes of `path`; a device's is "\\.\NAME".
int fullPath(const std::wstring& path, std::wstring* full) {
  DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (length == 0) return lastError();
  std::vector<wchar_t> buffer(length);
  DWORD written = GetFullPathNameW(path.c_str(), length, buffer.data(), nullptr);
  if (written == 0) return lastError();
  if (written >= length) return ERROR_GEN_FAILURE;
  full->assign(buffer.data(), written);
  return 0;
}

// True when drive `letter` ("A".."Z") is there: a disk in it or not, it
// has a root folder.
bool hasDrive(wchar_t letter) {
  const wchar_t root[] = {letter, L':', L'\\', L'\0'};
  return GetDriveTypeW(root) != DRIVE_NO_ROOT_DIR;
}

}  // namespace

// The file calls of Windows: handles, the wide-character forms of the calls
// on paths that the file system spells in UTF-8, GetLastError() values as
// windows_errors.h reads them, the system's own names (windows_name.h), and
// the control handler of console_interrupt.h.

// The system's names (parseWindowsName): the folder part whole, as the
// start; a drive that is not there is kPathNotFound, and a device name
// ("NUL", "PRN", "COM1") for an output is kAccessError.
PathName HostFileCalls::splitName(std::string_view dosName, bool forOutput) {
  WindowsName name = parseWindowsName(dosName, namesCodePage_);
  // A drive that is not there is a path that cannot be found, whatever the
  // system answers for a file on it.
  if (wchar_t drive = driveOf(name); drive != 0 && !hasDrive(drive)) fail(Failure::kPathNotFound);
  // A device name ("NUL", "PRN", "COM1") is no file to write a GEDCOM file
  // into; the system's full path of one starts with "\\.\".
  std::wstring full;
  if (forOutput && fullPath(name.path(), &full) == 0 && full.rfind(L"\\\\.\\", 0) == 0) {
    fail(Failure::kAccessError);
  }
  PathName path;
  path.fromBase = false;
  path.start = toUtf8(name.folder);
  path.file = toUtf8(name.file);
  return path;
}

bool HostFileCalls::lookupIgnoresCase() const { return true; }

// `folder` as the system's name splits it ("", "B:", "C:\ARB\") and then
// `name`.
std::string HostFileCalls::join(const std::string& folder, const std::string& name) const {
  return folder + name;
}

int HostFileCalls::storedName(const std::string& path, std::string* name) {
  std::wstring wide;
  if (int error = widen(path, &wide); error != 0) return error;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(wide.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return lastError();
  FindClose(search);
  *name = toUtf8(found.cFileName);
  return 0;
}

bool HostFileCalls::isMissing(int error) const { return error == ERROR_FILE_NOT_FOUND; }

bool HostFileCalls::isTaken(int error) const {
  return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

bool HostFileCalls::isUnsupported(int error) const { return error == ERROR_NOT_SUPPORTED; }

Failure HostFileCalls::openFailure(int error) const {
  return windowsOpenErrorFailure(static_cast<uint32_t>(error));
}

Failure HostFileCalls::writeFailure(int error) const {
  return windowsWriteErrorFailure(static_cast<uint32_t>(error));
}

Failure HostFileCalls::renameFailure(int error) const {
  return windowsReplaceErrorFailure(static_cast<uint32_t>(error));
}

// Others may read the file meanwhile, nobody may change it.
int HostFileCalls::openRead(const std::string& path, FileHandle* file) {
  std::wstring wide;
  if (int error = widen(path, &wide); error != 0) return error;
  HANDLE opened = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return lastError();
  *file = fileOf(opened);
  return 0;
}

// The file may be deleted while open, so that an interrupted run can
// remove it (it goes when its handle is closed).
int HostFileCalls::createNew(const std::string& path, FileHandle* file) {
  std::wstring wide;
  if (int error = widen(path, &wide); error != 0) return error;
  HANDLE opened = CreateFileW(wide.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return lastError();
  *file = fileOf(opened);
  return 0;
}

// Not on this system: the temporary file is deleted on close instead.
int HostFileCalls::createUnnamed(const std::string& /*folder*/, FileHandle* /*file*/) {
  return ERROR_NOT_SUPPORTED;
}

int HostFileCalls::linkUnnamed(FileHandle /*file*/, const std::string& /*path*/) {
  return ERROR_NOT_SUPPORTED;
}

int HostFileCalls::deleteOnClose(FileHandle file, bool deleted) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = deleted ? TRUE : FALSE;
  return SetFileInformationByHandle(handleOf(file), FileDispositionInfo, &disposition,
                                    sizeof disposition)
             ? 0
             : lastError();
}

int HostFileCalls::readAt(FileHandle file, int64_t offset, uint8_t* data, size_t size,
                          size_t* got) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(static_cast<uint64_t>(offset) & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(offset) >> 32);
  DWORD count = 0;
  if (!ReadFile(handleOf(file), data, static_cast<DWORD>(std::min(size, kMaxTransfer)), &count,
                &at)) {
    DWORD error = GetLastError();
    // A read that starts at or beyond the end of the file.
    if (error == ERROR_HANDLE_EOF) {
      *got = 0;
      return 0;
    }
    return static_cast<int>(error != 0 ? error : ERROR_GEN_FAILURE);
  }
  *got = count;
  return 0;
}

int HostFileCalls::write(FileHandle file, const uint8_t* data, size_t size, size_t* written) {
  DWORD count = 0;
  if (!WriteFile(handleOf(file), data, static_cast<DWORD>(std::min(size, kMaxTransfer)), &count,
                 nullptr)) {
    return lastError();
  }
  *written = count;
  return 0;
}

// Nothing: the flush writes everything.
void HostFileCalls::startWriting(FileHandle /*file*/, int64_t /*offset*/, int64_t /*size*/) {}

int HostFileCalls::flush(FileHandle file) {
  return FlushFileBuffers(handleOf(file)) ? 0 : lastError();
}

int HostFileCalls::close(FileHandle file) { return CloseHandle(handleOf(file)) ? 0 : lastError(); }

int HostFileCalls::inspectOpen(FileHandle file, EntryInfo* info) {
  bool readOnly = false;
  return describe(handleOf(file), info, &readOnly);
}

// A disk file, a folder, or kOther for a device or pipe, with its length,
// identity (volume and file index) and time of the last write.
int HostFileCalls::inspect(const std::string& path, EntryInfo* info) {
  std::wstring wide;
  if (int error = widen(path, &wide); error != 0) return error;
  bool readOnly = false;
  return inspectPath(wide, info, &readOnly);
}

// A folder may always be tried (the creation tells); a file must be a disk
// file that is not read-only.
int HostFileCalls::checkWritable(const std::string& path) {
  std::wstring wide;
  if (int error = widen(path, &wide); error != 0) return error;
  EntryInfo info;
  bool readOnly = false;
  if (inspectPath(wide, &info, &readOnly) != 0 || info.kind == EntryKind::kFolder) return 0;
  return info.kind != EntryKind::kFile || readOnly ? static_cast<int>(ERROR_ACCESS_DENIED) : 0;
}

// Not on this system: its lookup ignores case, and a temporary file goes
// with its handle, so no folder need be listed.
int HostFileCalls::listFolder(const std::string& /*path*/, std::vector<std::string>* /*names*/) {
  return ERROR_NOT_SUPPORTED;
}

// Written through to the disk.
int HostFileCalls::rename(const std::string& from, const std::string& to) {
  std::wstring wideFrom;
  if (int error = widen(from, &wideFrom); error != 0) return error;
  std::wstring wideTo;
  if (int error = widen(to, &wideTo); error != 0) return error;
  return MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : lastError();
}

int HostFileCalls::remove(const std::string& path) {
  std::wstring wide;
  if (int error = widen(path, &wide); error != 0) return error;
  return DeleteFileW(wide.c_str()) ? 0 : lastError();
}

long HostFileCalls::processId() { return static_cast<long>(GetCurrentProcessId()); }

bool HostFileCalls::processExists(long pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

void HostFileCalls::installInterruptCleanup() { gedconv::installInterruptCleanup(); }

void HostFileCalls::holdInterrupts() { gedconv::holdInterrupts(); }

void HostFileCalls::releaseInterrupts() { gedconv::releaseInterrupts(); }

size_t HostFileCalls::interruptPathCapacity() const { return std::numeric_limits<size_t>::max(); }

void HostFileCalls::setInterruptFile(const std::string& path) {
  std::wstring wide;
  if (toWide(path, &wide)) setInterruptTemporaryFile(wide);
}

void HostFileCalls::clearInterruptFile() { clearInterruptTemporaryFile(); }

FileCalls& systemFileCalls() {
  static HostFileCalls calls(typedNamesCodePage());
  return calls;
}

}  // namespace gedconv
