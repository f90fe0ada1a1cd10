// DOS file names turned into host paths: the drive letter names the current
// folder, "\" and "/" both separate folders, and each part is looked up
// exactly first and then ignoring the case of a-z.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gedconv {

// A DOS name split into host path parts.
struct HostName {
  // True for a native absolute path (starts with "/" and had no drive);
  // otherwise the parts are relative to the current folder.
  bool absolute = false;
  std::vector<std::string> folders;
  std::string file;
};

// Splits a DOS name. Fails with kBadFileName when there is no file part
// ("B:", "", "SUB\") or when the name holds a NUL byte. "." and ".." parts
// are kept: they mean what they mean on the host.
HostName parseDosName(std::string_view dosName);

// The entry of a folder that stands for `wanted`: `wanted` itself when it is
// among `entries`, else the entry equal to it ignoring the case of a-z that
// sorts first byte by byte; nullopt when none matches.
std::optional<std::string> matchEntry(std::string_view wanted,
                                      const std::vector<std::string>& entries);

}  // namespace gedconv
