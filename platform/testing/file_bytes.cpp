/*
 * Reads a whole file in binary mode, so that line ends and other bytes arrive unchanged.
 */
#include "platform/testing/file_bytes.h"

#include <fstream>
#include <iterator>

namespace gedconv::test {

std::optional<std::string> fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace gedconv::test
