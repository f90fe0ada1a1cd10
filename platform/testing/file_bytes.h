// The bytes of a whole file on the real file system, for tests.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace gedconv::test {

// Every byte of the file at `path`; nullopt when it cannot be opened.
std::optional<std::string> fileBytes(const std::filesystem::path& path);

}  // namespace gedconv::test
