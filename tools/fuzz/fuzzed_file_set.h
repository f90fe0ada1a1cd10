// How one fuzz input stands for a whole Arbolix file set: a first byte
// whose low four bits say which files are present (MARRFILE, MINDEX,
// PCINDEX, PERSFILE, from bit 0), then the four files' bytes in that order,
// separated by a marker. Missing parts are empty files.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace gedconv {

// The files of a set in the order of the input; absent when not present.
struct FuzzedFileSet {
  std::array<std::optional<std::string>, 4> files;
};

// The file names, in the order of the input.
inline constexpr std::array<std::string_view, 4> kFuzzedFileNames = {"MARRFILE", "MINDEX",
                                                                     "PCINDEX", "PERSFILE"};
// Stands between two files of the input.
inline constexpr std::string_view kFileSeparator = "\n=#=FILE=#=\n";

FuzzedFileSet splitFileSet(std::string_view input);
// The inverse, for the seed corpus: splitFileSet(joinFileSet(set)) == set as
// long as no file holds the separator.
std::string joinFileSet(const FuzzedFileSet& set);

}  // namespace gedconv
