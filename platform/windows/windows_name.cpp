/*
 * Turns typed bytes into a folder part and a file part, or ends the run with a failure. The bytes
 * become UTF-16 first, so separators, colons and lengths are judged on characters, not on code
 * page bytes. The parts are cut by position: joined again they give the whole converted name, with
 * its slashes turned.
 */
#include "platform/windows/windows_name.h"

#include <windows.h>

#include "base/run_end.h"

namespace gedconv {

namespace {

bool isLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// The colon is not listed here, because whether it is allowed depends on its position, which
// parseWindowsName checks.
bool isRefused(wchar_t c) {
  return c < 32 || c == L'<' || c == L'>' || c == L'"' || c == L'|' || c == L'?' || c == L'*';
}

std::wstring toWide(std::string_view bytes, unsigned codePage) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  // The first call only measures. With the size passed explicitly, no terminating NUL is counted.
  int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (length <= 0) fail(Failure::kBadFileName);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(),
                          length) != length) {
    fail(Failure::kBadFileName);
  }
  return wide;
}

}  // namespace

WindowsName parseWindowsName(std::string_view dosName, unsigned codePage) {
  // Checked before the conversion, which would keep a NUL as a character.
  if (dosName.find('\0') != std::string_view::npos) fail(Failure::kBadFileName);
  std::wstring name = toWide(dosName, codePage);
  const bool hasDrive = name.size() >= 2 && isLetter(name[0]) && name[1] == L':';
  for (size_t i = 0; i < name.size(); ++i) {
    wchar_t& c = name[i];
    if (c == L'/') c = L'\\';
    if (isRefused(c)) fail(Failure::kBadFileName);
    if (c == L':' && !(hasDrive && i == 1)) fail(Failure::kBadFileName);
  }
  size_t fileStart = name.find_last_of(L'\\');
  // The separator stays with the folder, so path() can simply join the parts. "B:SMITH.CRD" has no
  // separator and splits at 2, "C:\ARB\X" at 7.
  fileStart = fileStart == std::wstring::npos ? (hasDrive ? 2 : 0) : fileStart + 1;
  WindowsName result;
  result.folder = name.substr(0, fileStart);
  result.file = name.substr(fileStart);
  if (result.file.empty()) fail(Failure::kBadFileName);
  // A part longer than any the system's file systems hold: the system
  // itself answers such a name as one that is not there.
  for (size_t start = hasDrive ? 2 : 0; start <= name.size();) {
    size_t end = name.find(L'\\', start);
    if (end == std::wstring::npos) end = name.size();
    if (end - start > kLongestNamePart) fail(Failure::kBadFileName);
    // After the last part this is one past the size, which ends the loop.
    start = end + 1;
  }
  return result;
}

wchar_t driveOf(const WindowsName& name) {
  const std::wstring& folder = name.folder;
  return folder.size() >= 2 && isLetter(folder[0]) && folder[1] == L':' ? folder[0] : 0;
}

unsigned typedNamesCodePage() {
  unsigned console = GetConsoleCP();
  return console != 0 ? console : GetOEMCP();
}

}  // namespace gedconv
