// The names of a host that takes DOS names as dos_name.h makes them.
#include "platform/file_calls.h"

#include <utility>

#include "platform/dos_name.h"

namespace gedconv {

PathName FileCalls::splitName(std::string_view dosName, bool /*forOutput*/) {
  HostName name = parseDosName(dosName);
  PathName path;
  if (name.absolute) {
    path.fromBase = false;
    path.start.push_back('/');
  }
  path.folders = std::move(name.folders);
  path.file = std::move(name.file);
  return path;
}

std::string FileCalls::join(const std::string& folder, const std::string& name) const {
  if (folder.empty()) return name;
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  path.append(folder);
  if (folder.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

int FileCalls::storedName(const std::string& /*path*/, std::string* /*name*/) { return -1; }

}  // namespace gedconv
