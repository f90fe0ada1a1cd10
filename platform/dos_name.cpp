#include "platform/dos_name.h"

#include <algorithm>

#include "base/run_end.h"

namespace gedconv {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace

HostName parseDosName(std::string_view dosName) {
  if (dosName.find('\0') != std::string_view::npos) fail(Failure::kBadFileName);
  HostName name;
  bool hadDrive = dosName.size() >= 2 && isLetter(dosName[0]) && dosName[1] == ':';
  if (hadDrive) dosName.remove_prefix(2);
  // "/" after a drive is that drive's root, like "\"; both name the current
  // folder. A "/" with no drive is a native absolute path.
  name.absolute = !hadDrive && !dosName.empty() && dosName[0] == '/';

  std::vector<std::string> parts;
  std::string part;
  for (char c : dosName) {
    if (isSeparator(c)) {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  // A name that ends in a separator, or is empty, has no file part.
  if (part.empty()) fail(Failure::kBadFileName);
  name.folders = std::move(parts);
  name.file = std::move(part);
  return name;
}

std::optional<std::string> matchEntry(std::string_view wanted,
                                      const std::vector<std::string>& entries) {
  std::optional<std::string> best;
  for (const std::string& entry : entries) {
    if (entry == wanted) return entry;
    if (equalIgnoringCase(entry, wanted) && (!best || entry < *best)) best = entry;
  }
  return best;
}

}  // namespace gedconv
