// Files and folders named by the host's own paths, as a command line gives
// them: what a path names, the names in a folder, and a file opened to be
// looked at. Nothing here writes or creates anything.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace gedconv {

enum class NativeKind { kMissing, kFile, kFolder, kOther };

// What `path` names, following links.
NativeKind nativeKind(const std::string& path);

// True when `path` is a link (a symbolic link, or a junction).
bool isNativeLink(const std::string& path);

// The names in `folder`, sorted byte by byte; empty when it cannot be read.
std::vector<std::string> nativeFolderNames(const std::string& folder);

// `name` in `folder`, joined with the host's separator.
std::string nativeChild(const std::string& folder, const std::string& name);

// Opens the regular file `path` read-only; nullptr when it cannot be opened.
// Reads of the file that fail give zero bytes.
std::unique_ptr<InputFile> openNativeInput(const std::string& path);

}  // namespace gedconv
