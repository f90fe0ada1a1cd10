#include "platform/windows/windows_file_calls.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace gedconv {

namespace {

// One call moves at most this many bytes; DWORD counts are 32 bits.
constexpr size_t kMaxTransfer = 1u << 30;

uint32_t lastError() {
  DWORD error = GetLastError();
  return error != 0 ? error : ERROR_GEN_FAILURE;
}

uint32_t describe(HANDLE file, EntryInfo* info, bool* readOnly) {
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
  *readOnly = (about.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  return 0;
}

}  // namespace

uint32_t WindowsFileCalls::openRead(const std::wstring& path, FileHandle* file) {
  HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return lastError();
  *file = opened;
  return 0;
}

uint32_t WindowsFileCalls::createNew(const std::wstring& path, FileHandle* file) {
  HANDLE opened = CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return lastError();
  *file = opened;
  return 0;
}

uint32_t WindowsFileCalls::deleteOnClose(FileHandle file, bool deleted) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = deleted ? TRUE : FALSE;
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition)
             ? 0
             : lastError();
}

uint32_t WindowsFileCalls::readAt(FileHandle file, int64_t offset, uint8_t* data, size_t size,
                                  size_t* got) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(static_cast<uint64_t>(offset) & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(static_cast<uint64_t>(offset) >> 32);
  DWORD count = 0;
  if (!ReadFile(file, data, static_cast<DWORD>(std::min(size, kMaxTransfer)), &count, &at)) {
    DWORD error = GetLastError();
    // A read that starts at or beyond the end of the file.
    if (error == ERROR_HANDLE_EOF) {
      *got = 0;
      return 0;
    }
    return error != 0 ? error : ERROR_GEN_FAILURE;
  }
  *got = count;
  return 0;
}

uint32_t WindowsFileCalls::write(FileHandle file, const uint8_t* data, size_t size,
                                 size_t* written) {
  DWORD count = 0;
  if (!WriteFile(file, data, static_cast<DWORD>(std::min(size, kMaxTransfer)), &count, nullptr)) {
    return lastError();
  }
  *written = count;
  return 0;
}

uint32_t WindowsFileCalls::flush(FileHandle file) {
  return FlushFileBuffers(file) ? 0 : lastError();
}

uint32_t WindowsFileCalls::close(FileHandle file) { return CloseHandle(file) ? 0 : lastError(); }

uint32_t WindowsFileCalls::inspectOpen(FileHandle file, EntryInfo* info) {
  bool readOnly = false;
  return describe(file, info, &readOnly);
}

uint32_t WindowsFileCalls::inspect(const std::wstring& path, EntryInfo* info, bool* readOnly) {
  // Opened for no access at all, folders included: only to ask about it.
  HANDLE opened =
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return lastError();
  uint32_t error = describe(opened, info, readOnly);
  CloseHandle(opened);
  return error;
}

uint32_t WindowsFileCalls::storedName(const std::wstring& path, std::wstring* name) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return lastError();
  FindClose(search);
  *name = found.cFileName;
  return 0;
}

uint32_t WindowsFileCalls::fullPath(const std::wstring& path, std::wstring* full) {
  DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (length == 0) return lastError();
  std::vector<wchar_t> buffer(length);
  DWORD written = GetFullPathNameW(path.c_str(), length, buffer.data(), nullptr);
  if (written == 0 || written >= length) return written == 0 ? lastError() : ERROR_GEN_FAILURE;
  full->assign(buffer.data(), written);
  return 0;
}

bool WindowsFileCalls::hasDrive(wchar_t letter) {
  const wchar_t root[] = {letter, L':', L'\\', L'\0'};
  return GetDriveTypeW(root) != DRIVE_NO_ROOT_DIR;
}

uint32_t WindowsFileCalls::replace(const std::wstring& from, const std::wstring& to) {
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : lastError();
}

uint32_t WindowsFileCalls::remove(const std::wstring& path) {
  return DeleteFileW(path.c_str()) ? 0 : lastError();
}

WindowsFileCalls& systemWindowsFileCalls() {
  static WindowsFileCalls calls;
  return calls;
}

}  // namespace gedconv
