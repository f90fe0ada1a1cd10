// Text bytes of a DOS code page made UTF-8 for the new file, by the code
// page tables (code_pages/code_page_tables.h), which hold what the C
// library's iconv(3) gives for each byte. They need no file and no loaded
// module, so that no shortage of either can end a run.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gedconv {

class DosText {
 public:
  // The conversion from code page `codePage`, one of CodePage::knownNumbers()
  // (code_page.h).
  explicit DosText(int codePage);

  int codePage() const { return codePage_; }

  // Appends the UTF-8 text of `bytes` to `out`, each control byte (0 to 31
  // but the tab, and 127) as a blank, counted in `controlBytes`. Returns the
  // 0-based position of the first byte that has no character in the code
  // page (`out` then holds part of the text), or nullopt.
  std::optional<size_t> append(std::string_view bytes, std::string& out, int& controlBytes) const;

 private:
  struct Character {
    unsigned char length = 0;  // 0: no character
    bool control = false;
    char utf8[3] = {};
  };
  int codePage_;
  std::array<Character, 256> characters_;
  std::array<bool, 256> plain_{};  // the byte is its own character
};

}  // namespace gedconv
