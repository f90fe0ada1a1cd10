// The web edition's file calls when its program runs under Node: each call
// goes to Node's own file functions with the bytes of its path as they
// are. Emscripten's file system would read a path as UTF-8 text (writing
// other bytes for a name that is none) and cut each of its parts to 255
// bytes. Descriptors are Node's; every call on one is made here too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_file_calls.h"

namespace gedconv {

class NodeFileCalls final : public HostFileCalls {
 public:
  NodeFileCalls();

  int openRead(const std::string& path, FileHandle* file) override;
  int createNew(const std::string& path, FileHandle* file) override;
  // Node makes no unnamed files: the output is made under its temporary name.
  int createUnnamed(const std::string& folder, FileHandle* file) override;
  int linkUnnamed(FileHandle file, const std::string& path) override;
  int readAt(FileHandle file, int64_t offset, uint8_t* data, size_t size, size_t* got) override;
  int write(FileHandle file, const uint8_t* data, size_t size, size_t* written) override;
  void startWriting(FileHandle file, int64_t offset, int64_t size) override;
  int flush(FileHandle file) override;
  int close(FileHandle file) override;
  int inspect(const std::string& path, EntryInfo* info) override;
  int inspectOpen(FileHandle file, EntryInfo* info) override;
  int checkWritable(const std::string& path) override;
  int listFolder(const std::string& path, std::vector<std::string>* names) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;
};

// True when the program runs under Node (not in the page).
bool runsUnderNode();

}  // namespace gedconv
