/*
 * Turns the given paths into a flat list of results. identifyPaths looks at the kind of each path;
 * a file goes to identifyOneFile, a folder to identifyFolder, which appends to the shared results
 * vector and calls itself for sub-folders. A path that is missing or cannot be opened becomes a
 * result from unreadable, so it does not stop the rest.
 */
#include "gedconv/identify.h"

#include <algorithm>
#include <array>
#include <optional>

#include "gedconv/arbolix_identification.h"
#include "gedconv/card_identification.h"
#include "platform/native_paths.h"

namespace gedconv {

namespace {

// The order is that of the fields filled in identifyFolder, where path(0) to path(3) use these
// indexes, and the names must be upper case for sameIgnoringCase.
constexpr std::array<const char*, 4> kArbolixNames = {"PERSFILE", "MARRFILE", "MINDEX", "PCINDEX"};

bool sameIgnoringCase(const std::string& name, const char* upper) {
  const std::string_view wanted(upper);
  if (name.size() != wanted.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != wanted[i]) return false;
  }
  return true;
}

// The format keeps the default of Identification, so that default has to stay kUnknown.
Identification unreadable(const std::string& path, std::string why) {
  Identification result;
  result.path = path;
  result.summary = "not a file of Stirpex, Cognata or Arbolix";
  result.reason = std::move(why);
  return result;
}

Identification identifyOneFile(const std::string& path) {
  std::unique_ptr<InputFile> file = openNativeInput(path);
  if (!file) return unreadable(path, "the file cannot be read");
  return identifyCardFile(*file, path);
}

void identifyFolder(const std::string& folder, std::vector<Identification>& results) {
  const std::vector<std::string> names = nativeFolderNames(folder);
  std::vector<std::string> files;
  std::vector<std::string> folders;
  for (const std::string& name : names) {
    const std::string path = nativeChild(folder, name);
    const NativeKind kind = nativeKind(path);
    if (kind == NativeKind::kFile) {
      files.push_back(name);
    } else if (kind == NativeKind::kFolder && !isNativeLink(path)) {
      // Links to folders are left out, so a link back to a parent cannot make the recursion
      // endless.
      folders.push_back(name);
    }
  }

  // The set's files, each the first name (byte by byte) that matches.
  std::array<std::optional<size_t>, 4> set;
  // This counts on the names coming sorted: of PERSFILE and persfile side by side the first is
  // taken, and the other gets a result of its own.
  for (size_t i = 0; i < files.size(); ++i) {
    for (size_t k = 0; k < kArbolixNames.size(); ++k) {
      if (!set[k] && sameIgnoringCase(files[i], kArbolixNames[k])) set[k] = i;
    }
  }
  const bool hasSet =
      std::all_of(set.begin(), set.end(), [](const auto& i) { return i.has_value(); });
  if (hasSet) {
    auto path = [&](size_t k) { return nativeChild(folder, files[*set[k]]); };
    ArbolixSetFiles setFiles{path(0), path(1), path(2), path(3)};
    // The inputs are opened before setFiles is moved from in the call below.
    ArbolixInputs inputs{openNativeInput(setFiles.persfile), openNativeInput(setFiles.marrfile),
                         openNativeInput(setFiles.mindex), openNativeInput(setFiles.pcindex)};
    results.push_back(identifyArbolixSet(folder, std::move(setFiles), std::move(inputs)));
  }

  // Files and folders in name order.
  size_t nextFile = 0;
  size_t nextFolder = 0;
  // Merges the two sorted lists: files b and d with folder c give b, then all of c, then d.
  while (nextFile < files.size() || nextFolder < folders.size()) {
    const bool fileFirst = nextFolder == folders.size() ||
                           (nextFile < files.size() && files[nextFile] < folders[nextFolder]);
    if (fileFirst) {
      const size_t i = nextFile++;
      // hasSet is tested first because the lambda dereferences entries that may be empty without
      // it.
      const bool inSet =
          hasSet && std::any_of(set.begin(), set.end(), [&](const auto& k) { return *k == i; });
      if (!inSet) results.push_back(identifyOneFile(nativeChild(folder, files[i])));
    } else {
      identifyFolder(nativeChild(folder, folders[nextFolder++]), results);
    }
  }
}

}  // namespace

std::vector<Identification> identifyPaths(const std::vector<std::string>& paths) {
  std::vector<Identification> results;
  for (const std::string& path : paths) {
    switch (nativeKind(path)) {
      case NativeKind::kFile:
        results.push_back(identifyOneFile(path));
        break;
      case NativeKind::kFolder:
        identifyFolder(path, results);
        break;
      case NativeKind::kMissing:
        results.push_back(unreadable(path, "no such file or folder"));
        break;
      case NativeKind::kOther:
        results.push_back(unreadable(path, "not a file or a folder"));
        break;
    }
  }
  return results;
}

}  // namespace gedconv
