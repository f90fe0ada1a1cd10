/*
 * Checks the two steps that turn a DOS name into a host name, without touching a disk.
 * parseDosName is tested on names it splits into folders and file, and on names it must refuse.
 * matchEntry is then given a wanted name with a made-up folder listing, and must pick the right
 * entry or none.
 */
#include "platform/dos_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/end_of.h"
#include "platform/testing/scratch_folder.h"

namespace gedconv {
namespace {

using test::endOf;

TEST(ParseDosName, SplitsDriveFoldersAndFile) {
  struct Case {
    const char* label;
    std::string name;
    bool absolute;
    std::vector<std::string> folders;
    std::string file;
  };
  // A leading "/" makes a name absolute only when no drive was removed before it, so
  // "b:/DATA/X.GED" stays relative. A drive is exactly one letter and a colon at the start; "AB:X"
  // and "1:X" fail that test and stay whole as file names. Empty parts between doubled separators
  // are skipped.
  const Case cases[] = {
      {"drive and file", "B:SMITH.CRD", false, {}, "SMITH.CRD"},
      {"file alone, case kept", "smith.crd", false, {}, "smith.crd"},
      {"root of the drive", "\\SMITH.CRD", false, {}, "SMITH.CRD"},
      {"drive and folders", "C:\\ARB\\MARRFILE", false, {"ARB"}, "MARRFILE"},
      {"slash after a drive is its root", "b:/DATA/X.GED", false, {"DATA"}, "X.GED"},
      {"slash separates too", "ARB/SUB\\PERSFILE", false, {"ARB", "SUB"}, "PERSFILE"},
      {"native absolute path",
       "/home/ann/old/SMITH.CRD",
       true,
       {"home", "ann", "old"},
       "SMITH.CRD"},
      {"doubled separators", "C:\\\\ARB\\\\MINDEX", false, {"ARB"}, "MINDEX"},
      {"dot parts kept", "..\\DATA\\.\\PCINDEX", false, {"..", "DATA", "."}, "PCINDEX"},
      {"two letters are no drive", "AB:X", false, {}, "AB:X"},
      {"digit is no drive", "1:X", false, {}, "1:X"},
      {"prefix without drive", "ABMARRFILE", false, {}, "ABMARRFILE"},
      {"blanks and high bytes kept", "MY FILE\xE9.GED", false, {}, "MY FILE\xE9.GED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    HostName name = parseDosName(c.name);
    EXPECT_EQ(name.absolute, c.absolute);
    EXPECT_EQ(name.folders, c.folders);
    EXPECT_EQ(name.file, c.file);
  }
}

TEST(ParseDosName, NamesWithoutFilePartAreBadFileNames) {
  struct Case {
    const char* label;
    std::string name;
  };
  // The name with a NUL is given its length of 10, as a string made from the bare literal would
  // stop at "SMITH" and be accepted as a good name.
  const Case cases[] = {
      {"drive alone", "B:"},
      {"empty answer", ""},
      {"folder with separator", "SUB\\"},
      {"drive root", "C:\\"},
      {"native root", "/"},
      {"separators only", "\\/\\"},
      {"NUL inside", std::string("SMITH\0.CRD", 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The parsed name is dropped, since only the way the call ends matters here.
    EXPECT_EQ(endOf([&] { parseDosName(c.name); }), "Bad file name");
  }
}

TEST(MatchEntry, ExactFirstThenCaseOfLettersIgnored) {
  struct Case {
    const char* label;
    std::string wanted;
    std::vector<std::string> entries;
    // Empty when no entry may be chosen, which is a normal result and not a failure.
    std::optional<std::string> match;
  };
  // Among the three spellings "SMITH.CRd" wins although it is listed last: "M" sorts before "m",
  // then "C" before "c". An exact entry wins even after a case match was noted. "[" and "{" lie as
  // far apart as a capital and its small letter, yet must not match, because only a-z are folded.
  const Case cases[] = {
      {"exact", "SMITH.CRD", {"A", "SMITH.CRD"}, "SMITH.CRD"},
      {"lower case on disk", "SMITH.CRD", {"smith.crd"}, "smith.crd"},
      {"exact wins over an earlier case match",
       "Smith.crd",
       {"SMITH.CRD", "Smith.crd"},
       "Smith.crd"},
      {"several matches: first byte by byte",
       "smith.crd",
       {"Smith.Crd", "SMITH.crD", "SMITH.CRd"},
       "SMITH.CRd"},
      {"order of the listing does not matter", "x", {"X"}, "X"},
      {"no match", "SMITH.CRD", {"SMITH.CRD.BAK", "SMITH.CR", "JONES.CRD"}, std::nullopt},
      {"empty folder", "SMITH.CRD", {}, std::nullopt},
      {"only a-z fold: high bytes must be equal",
       "\xE9T\xC9",
       {"\xC9T\xC9", "\xE9t\xC9"},
       "\xE9t\xC9"},
      {"no folding of punctuation", "A[B", {"A{B"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(matchEntry(c.wanted, c.entries), c.match);
  }
}

}  // namespace
}  // namespace gedconv
