/*
 * Runs parseWindowsName over two tables of names, one mostly of names that split and one of names
 * that are refused. The code page is part of each row, so the same name can be tried in different
 * encodings. A refusal is recognised by the text that endOf returns for the ended run.
 */
#include "platform/windows/windows_name.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/end_of.h"

namespace gedconv {
namespace {

using test::endOf;

constexpr unsigned kDosLatinUs = 437;
constexpr unsigned kUtf8 = 65001;

TEST(ParseWindowsName, SplitsFolderAndFile) {
  struct Case {
    const char* label;
    std::string name;
    unsigned codePage;
    std::wstring folder;
    std::wstring file;
  };
  // An empty file marks a row that must be refused, since no accepted name has an empty file part.
  // The last row sits exactly on the limit: 251 letters and ".GED" make 255. A hex escape takes in
  // every hex digit after it, so "\x81" works here only because "L" is not one.
  const Case cases[] = {
      {"drive and file", "B:SMITH.CRD", kDosLatinUs, L"B:", L"SMITH.CRD"},
      {"file alone, case kept", "smith.crd", kDosLatinUs, L"", L"smith.crd"},
      {"root of the current drive", "\\SMITH.CRD", kDosLatinUs, L"\\", L"SMITH.CRD"},
      {"drive and folders", "C:\\ARB\\MARRFILE", kDosLatinUs, L"C:\\ARB\\", L"MARRFILE"},
      {"slash separates too", "c:/DATA/SUB\\X.GED", kDosLatinUs, L"c:\\DATA\\SUB\\", L"X.GED"},
      {"relative folders", "..\\DATA\\PCINDEX", kDosLatinUs, L"..\\DATA\\", L"PCINDEX"},
      {"two letters are no drive: a refused colon", "AB:X", kDosLatinUs, L"", L""},
      {"a DOS umlaut", "M\x81LLER.CRD", kDosLatinUs, L"", L"M\u00FCLLER.CRD"},
      {"the same name typed in UTF-8", "M\xC3\xBCLLER.CRD", kUtf8, L"", L"M\u00FCLLER.CRD"},
      {"blanks kept", "MY FILE.GED", kDosLatinUs, L"", L"MY FILE.GED"},
      {"folder and file of 255 characters each",
       "C:\\" + std::string(255, 'B') + "\\" + std::string(251, 'A') + ".GED", kDosLatinUs,
       L"C:\\" + std::wstring(255, L'B') + L"\\", std::wstring(251, L'A') + L".GED"},
  };
  for (const Case& c : cases) {
    // The comparisons below are plain booleans that print neither name, so the label is what
    // identifies a failing row.
    SCOPED_TRACE(c.label);
    if (c.file.empty()) {
      EXPECT_EQ(endOf([&] { parseWindowsName(c.name, c.codePage); }), "Bad file name");
      continue;
    }
    WindowsName name = parseWindowsName(c.name, c.codePage);
    EXPECT_TRUE(name.folder == c.folder);
    EXPECT_TRUE(name.file == c.file);
    EXPECT_TRUE(name.path() == c.folder + c.file);
  }
}

TEST(ParseWindowsName, RefusesNamesWindowsCannotHold) {
  struct Case {
    const char* label;
    std::string name;
    unsigned codePage;
  };
  // The NUL row passes its length, because a string built from the bare literal would stop at the
  // NUL and leave "A", a valid name. The file name of 252 letters and ".CRD" is 256 long, one over
  // the limit. The row with a long first folder has no drive, so it covers the length check
  // starting at position 0.
  const Case cases[] = {
      {"empty", "", kDosLatinUs},
      {"drive alone", "B:", kDosLatinUs},
      {"folder alone", "SUB\\", kDosLatinUs},
      {"root alone", "C:/", kDosLatinUs},
      {"NUL byte", std::string("A\0B", 3), kDosLatinUs},
      {"wildcard", "SMITH.*", kDosLatinUs},
      {"question mark", "SM?TH.CRD", kDosLatinUs},
      {"pipe", "A|B", kDosLatinUs},
      {"angle bracket", "A<B", kDosLatinUs},
      {"quote", "\"A\"", kDosLatinUs},
      {"tab", "A\tB", kDosLatinUs},
      {"stream of a file", "SMITH.GED:EXTRA", kDosLatinUs},
      {"second drive", "C:D:X", kDosLatinUs},
      {"no text in the code page", "\xFF\xFE", kUtf8},
      {"file name of 256 characters", std::string(252, 'A') + ".CRD", kDosLatinUs},
      {"folder name of 300 characters", "C:\\" + std::string(300, 'B') + "\\X.CRD", kDosLatinUs},
      {"first folder of 256 characters", std::string(256, 'B') + "\\X.CRD", kDosLatinUs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(endOf([&] { parseWindowsName(c.name, c.codePage); }), "Bad file name");
  }
}

}  // namespace
}  // namespace gedconv
