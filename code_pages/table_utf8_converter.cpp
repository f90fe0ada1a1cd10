/*
 * Converts DOS text to UTF-8 by looking up each byte in the table of its code page and appending
 * the character found. The first byte without a character stops the conversion, and the result
 * then carries its position instead of text. The table is chosen once, when the converter is
 * opened.
 */
#include "code_pages/table_utf8_converter.h"

#include <stdexcept>
#include <string>

#include "code_pages/code_page_tables.h"

namespace gedconv {

namespace {

// Three bytes are enough because the table entries have 16 bits. For example, 0xFC becomes C3 BC,
// and 0x2588 becomes E2 96 88.
void appendUtf8(uint32_t character, std::string* out) {
  if (character < 0x80) {
    out->push_back(static_cast<char>(character));
  } else if (character < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (character >> 6)));
    out->push_back(static_cast<char>(0x80 | (character & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xE0 | (character >> 12)));
    out->push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (character & 0x3F)));
  }
}

class TableUtf8Converter final : public Utf8Converter {
 public:
  explicit TableUtf8Converter(const CodePageTable& table) : table_(table) {}

  Result convert(std::string_view bytes) override {
    Result result;
    for (size_t i = 0; i < bytes.size(); ++i) {
      // Without the cast, bytes from 0x80 up would be negative where char is signed and index
      // outside the table.
      uint16_t character = table_.characters[static_cast<uint8_t>(bytes[i])];
      if (character == kNoCharacter) {
        // Drops what was converted so far, so that a caller never gets half a text.
        result.utf8.clear();
        result.badByte = i;
        return result;
      }
      appendUtf8(character, &result.utf8);
    }
    return result;
  }

  int codePage() const override { return table_.number; }

 private:
  // Refers to the table without copying it, so the table must outlive the converter.
  const CodePageTable& table_;
};

}  // namespace

std::unique_ptr<Utf8Converter> openTableUtf8Converter(int codePage) {
  for (const CodePageTable& table : codePageTables()) {
    if (table.number == codePage) return std::make_unique<TableUtf8Converter>(table);
  }
  throw std::runtime_error("no table converts from code page " + std::to_string(codePage));
}

}  // namespace gedconv
