// The web edition's file calls in the page: the C library's calls on
// Emscripten's file system in memory, with every name kept as its bytes.
// That file system reads a path as UTF-8 text, so that a typed name with
// bytes above 127 (code page 437 letters) would be stored under other
// bytes, or none; here each byte of a name is stored as the character of
// the same number (0x81 as U+0081), which maps back exactly. The page
// holds its files under the same names, one character per byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host_file_calls.h"

namespace gedconv {

class PageFileCalls final : public HostFileCalls {
 public:
  int openRead(const std::string& path, FileHandle* file) override;
  int createNew(const std::string& path, FileHandle* file) override;
  int createUnnamed(const std::string& folder, FileHandle* file) override;
  int linkUnnamed(FileHandle file, const std::string& path) override;
  int inspect(const std::string& path, EntryInfo* info) override;
  int checkWritable(const std::string& path) override;
  int listFolder(const std::string& path, std::vector<std::string>* names) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;
};

// The name under which the page's file system stores the name `bytes`.
std::string pageStoredName(std::string_view bytes);

// The bytes of a name as the page's file system stores it (and as the
// page gives names to its programs): the inverse of pageStoredName. A
// character above U+00FF, which no name of the page holds, keeps its UTF-8.
std::string pageNameBytes(std::string_view stored);

}  // namespace gedconv
