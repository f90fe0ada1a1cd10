// The characters of the DOS code pages, one table per code page: what the
// web edition converts by, as its C library knows few code pages. They hold
// exactly what the host C library's iconv(3) gives for each byte
// (tools/code_page_tables prints them), so that both editions write the
// same text.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace gedconv {

// The entry of a byte that has no character in the code page.
inline constexpr uint16_t kNoCharacter = 0xFFFF;

struct CodePageTable {
  int number;
  // The Unicode character of each byte, or kNoCharacter.
  std::array<uint16_t, 256> characters;
};

// The tables, by ascending number.
const std::vector<CodePageTable>& codePageTables();

}  // namespace gedconv
