#include "gedmodern/dos_text.h"

#include <stdexcept>

#include "code_pages/code_page_tables.h"

namespace gedconv {

namespace {

bool isControlByte(unsigned char c) { return (c < 32 && c != '\t') || c == 127; }

}  // namespace

DosText::DosText(int codePage) : codePage_(codePage) {
  const CodePageTable* table = nullptr;
  for (const CodePageTable& candidate : codePageTables()) {
    if (candidate.number == codePage) table = &candidate;
  }
  if (table == nullptr) {
    throw std::invalid_argument("no table converts from code page " + std::to_string(codePage));
  }
  for (size_t byte = 0; byte < 256; ++byte) {
    Character& c = characters_[byte];
    uint32_t u = table->characters[byte];
    if (u == kNoCharacter) continue;
    // Most bytes of most text stand for themselves (not all ASCII does:
    // code page 864 has its own percent sign).
    plain_[byte] = u == byte && u < 0x80 && !isControlByte(static_cast<unsigned char>(byte));
    if (isControlByte(static_cast<unsigned char>(byte))) {
      // The tables give each control byte its own character; the new file
      // has a blank there.
      c = {1, true, {' '}};
    } else if (u < 0x80) {
      c = {1, false, {static_cast<char>(u)}};
    } else if (u < 0x800) {
      c = {2, false, {static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F))}};
    } else {
      c = {3,
           false,
           {static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
            static_cast<char>(0x80 | (u & 0x3F))}};
    }
  }
}

std::optional<size_t> DosText::append(std::string_view bytes, std::string& out,
                                      int& controlBytes) const {
  size_t i = 0;
  while (i < bytes.size()) {
    // A run of bytes that stand for themselves goes in at once.
    size_t run = i;
    while (run < bytes.size() && plain_[static_cast<unsigned char>(bytes[run])]) ++run;
    out.append(bytes.data() + i, run - i);
    i = run;
    if (i == bytes.size()) break;
    const Character& c = characters_[static_cast<unsigned char>(bytes[i])];
    if (c.length == 0) return i;
    out.append(c.utf8, c.length);
    if (c.control) ++controlBytes;
    ++i;
  }
  return std::nullopt;
}

}  // namespace gedconv
