/*
 * Builds the temporary names of output files and recognises them again. The owner part, process
 * and serial, is read from the right-hand end of a name, because the target may hold dots of its
 * own. The check against a target first has the owner part verified by the process lookup and then
 * compares only the rest, so the builder and both readers must agree on the layout and on the cut
 * of the target.
 */
#include "platform/temporary_name.h"

#include <algorithm>
#include <charconv>

namespace gedconv {
namespace {

constexpr std::string_view kEnd = ".tmp";
constexpr size_t kTargetNameInTemporary = 200;

}  // namespace

std::string temporaryPath(std::string_view folderPrefix, std::string_view targetName, long process,
                          unsigned long serial) {
  char processText[24];
  char serialText[24];
  char* processEnd = std::to_chars(processText, processText + sizeof processText, process).ptr;
  char* serialEnd = std::to_chars(serialText, serialText + sizeof serialText, serial).ptr;
  const std::string_view target = targetName.substr(0, kTargetNameInTemporary);
  // For "OUT/", "A.GED", process 12 and serial 3 this is 4+1+5+1+2+1+1+4 = 19, the length of
  // "OUT/.A.GED.12-3.tmp".
  const size_t size = folderPrefix.size() + 1 + target.size() + 1 +
                      static_cast<size_t>(processEnd - processText) + 1 +
                      static_cast<size_t>(serialEnd - serialText) + kEnd.size();
  std::string path;
  // Past the short-string limit even for a path that would fit within it,
  // so that it is one allocation for every path.
  path.reserve(std::max<size_t>(size, 32));
  path += folderPrefix;
  path += '.';
  path += target;
  path += '.';
  path.append(processText, processEnd);
  path += '-';
  path.append(serialText, serialEnd);
  path += kEnd;
  return path;
}

long processOfTemporaryName(std::string_view name) {
  if (name.size() < 2 || name[0] != '.' || !name.ends_with(kEnd)) return 0;
  name.remove_suffix(kEnd.size());
  // In ".A.GED.12-3" the last dot is at 6, which leaves "12-3" as the owner. A dot at 0 would mean
  // that there is no target part.
  const size_t dot = name.rfind('.');
  if (dot == 0 || dot == std::string_view::npos) return 0;
  const std::string_view owner = name.substr(dot + 1);
  const size_t dash = owner.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == owner.size()) return 0;
  const auto digits = [](std::string_view part) {
    // Eighteen digits fit a 64-bit long. Where long is narrower, from_chars leaves the value at 0
    // on overflow, which reads as no temporary name.
    return part.size() <= 18 &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::string_view process = owner.substr(0, dash);
  if (!digits(process) || !digits(owner.substr(dash + 1))) return 0;
  long value = 0;
  std::from_chars(process.data(), process.data() + process.size(), value);
  return value;
}

bool isTemporaryNameOf(std::string_view name, std::string_view targetName) {
  if (processOfTemporaryName(name) == 0) return false;
  const std::string_view target = targetName.substr(0, kTargetNameInTemporary);
  // "." target "." process "-" serial ".tmp", the owner part checked above.
  if (name.size() < 2 + target.size() || name[1 + target.size()] != '.') return false;
  const std::string_view part = name.substr(1, target.size());
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  if (!std::equal(part.begin(), part.end(), target.begin(),
                  [&](char a, char b) { return lower(a) == lower(b); })) {
    return false;
  }
  // Nothing but the owner part may follow the target's.
  return name.find('.', 2 + target.size()) == name.size() - kEnd.size();
}

}  // namespace gedconv
