/*
 * Converts between one fuzz input and four optional files, where the mask byte alone tells an
 * absent file from an empty one.
 */
#include "tools/fuzz/fuzzed_file_set.h"

namespace gedconv {

FuzzedFileSet splitFileSet(std::string_view input) {
  FuzzedFileSet set;
  // No mask byte means four absent files, whereas a lone 0x0F gives four empty ones.
  if (input.empty()) return set;
  const unsigned mask = static_cast<unsigned char>(input.front());
  std::string_view rest = input.substr(1);
  for (size_t k = 0; k < set.files.size(); ++k) {
    size_t end = rest.find(kFileSeparator);
    std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{}
                                         : rest.substr(end + kFileSeparator.size());
    if ((mask >> k) & 1U) set.files[k] = std::string(part);
  }
  return set;
}

std::string joinFileSet(const FuzzedFileSet& set) {
  unsigned mask = 0;
  std::string parts;
  for (size_t k = 0; k < set.files.size(); ++k) {
    if (set.files[k]) mask |= 1U << k;
    // Absent files still get their separators, which keeps later files in position.
    if (k > 0) parts += kFileSeparator;
    parts += set.files[k].value_or("");
  }
  return std::string(1, static_cast<char>(mask)) + parts;
}

}  // namespace gedconv
