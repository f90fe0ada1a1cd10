/*
 * Looks up files and folders by the host's own paths and opens regular files for reading at any
 * offset. Names arrive as UTF-8 bytes and pass through hostPath before the filesystem library sees
 * them. Failed queries end in plain results such as kMissing or nullptr. openNativeInput relies on
 * nativeKind, and its result owns the C stream and keeps the length measured at opening.
 */
#include "platform/native_paths.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace gedconv {

namespace fs = std::filesystem;

namespace {

// The host's own path for a name given as UTF-8 bytes, as a command line
// gives them.
fs::path hostPath(const std::string& path) {
  return fs::path(std::u8string(path.begin(), path.end()));
}

class NativeInputFile final : public InputFile {
 public:
  NativeInputFile(std::FILE* file, int64_t length) : file_(file), length_(length) {}
  ~NativeInputFile() override { std::fclose(file_); }
  NativeInputFile(const NativeInputFile&) = delete;
  NativeInputFile& operator=(const NativeInputFile&) = delete;

  int64_t length() override { return length_; }

  void readAt(int64_t offset, std::span<uint8_t> out) override {
    // Zeroing first lets the early returns and a short read below leave 0 wherever no file byte
    // arrived.
    std::fill(out.begin(), out.end(), uint8_t{0});
    const int64_t end = offset + static_cast<int64_t>(out.size());
    // The request is clipped to the file. With length 10, offset -2 and 16 bytes, end is 14, from
    // 0 and to 10, so the ten bytes land at out[2] to out[11].
    const int64_t from = std::max<int64_t>(offset, 0);
    const int64_t to = std::min(end, length_);
    if (from >= to) return;
    if (std::fseek(file_, static_cast<long>(from), SEEK_SET) != 0) return;
    std::fread(out.data() + (from - offset), 1, static_cast<size_t>(to - from), file_);
  }

 private:
  std::FILE* file_;
  int64_t length_;
};

}  // namespace

NativeKind nativeKind(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(hostPath(path), error);
  // A path whose status cannot be read counts as missing too, not only one that names nothing.
  if (error || status.type() == fs::file_type::not_found) return NativeKind::kMissing;
  if (status.type() == fs::file_type::regular) return NativeKind::kFile;
  if (status.type() == fs::file_type::directory) return NativeKind::kFolder;
  return NativeKind::kOther;
}

bool isNativeLink(const std::string& path) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(hostPath(path), error));
}

std::vector<std::string> nativeFolderNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(hostPath(folder), error), end; !error && entry != end;
       entry.increment(error)) {
    const std::u8string name = entry->path().filename().u8string();
    names.emplace_back(name.begin(), name.end());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string nativeChild(const std::string& folder, const std::string& name) {
  const std::u8string joined = (hostPath(folder) / hostPath(name)).u8string();
  return std::string(joined.begin(), joined.end());
}

std::unique_ptr<InputFile> openNativeInput(const std::string& path) {
  // Checked before opening, since fopen on a FIFO could wait for a writer.
  if (nativeKind(path) != NativeKind::kFile) return nullptr;
  std::error_code error;
  const uintmax_t size = fs::file_size(hostPath(path), error);
  if (error) return nullptr;
#ifdef _WIN32
  std::FILE* file = _wfopen(hostPath(path).c_str(), L"rb");
#else
  std::FILE* file = std::fopen(path.c_str(), "rb");
#endif
  if (!file) return nullptr;
  return std::make_unique<NativeInputFile>(file, static_cast<int64_t>(size));
}

}  // namespace gedconv
