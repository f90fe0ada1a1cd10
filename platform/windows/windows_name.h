// DOS names as Windows names. On Windows the names are the system's own: a
// drive letter is that drive, "\" and "/" both separate folders, a name
// without a drive is relative to the current folder (one that starts with
// "\" to the current drive's root), and the system's lookup ignores case.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gedconv {

// A name split where its file part begins.
struct WindowsName {
  std::wstring folder;  // everything before the file part: "", "B:", "C:\ARB\"
  std::wstring file;    // the file part: "SMITH.CRD"
  std::wstring path() const { return folder + file; }
};

// The drive letter a name starts with ("B:SMITH.CRD": 'B'), or 0.
wchar_t driveOf(const WindowsName& name);

// The longest folder or file name the system's file systems hold, in UTF-16
// units.
inline constexpr size_t kLongestNamePart = 255;

// Turns the bytes of a typed name, text in `codePage`, into a Windows name;
// every "/" becomes "\". Fails with kBadFileName for a name with no file
// part ("B:", "", "SUB\"), a NUL byte or another character that Windows
// refuses in a name (control characters, < > " | ? *), a colon other than
// the one after a leading drive letter (it would name a stream of a file),
// a folder or file name longer than kLongestNamePart, or bytes that are no
// text in `codePage`.
WindowsName parseWindowsName(std::string_view dosName, unsigned codePage);

// The code page that typed names are in: the console's input code page, or
// the system's OEM code page when the process has no console.
unsigned typedNamesCodePage();

}  // namespace gedconv
