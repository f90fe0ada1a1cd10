/*
 * Checks CodePage against what surrounds it: the names it accepts, the host's converter and the
 * built-in tables. The first test feeds spellings to CodePage::named and compares the number or
 * the refusal. The other two go through knownNumbers(), so a code page added there is tested
 * without a change here, but fails until both the host converter and the table list cover it.
 */
#include "gedmodern/code_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "code_pages/code_page_tables.h"
#include "gedmodern/testing/dos_bytes.h"
#include "platform/host_utf8_converter.h"

namespace gedconv {
namespace {

TEST(CodePageTest, NamesSelectKnownCodePagesOnly) {
  struct Case {
    const char* label;
    const char* name;
    // nullopt marks a name that must be refused.
    std::optional<int> number;
  };
  const Case cases[] = {
      {"number alone", "850", 850},
      {"CP prefix", "CP437", 437},
      {"cp in lower case", "cp866", 866},
      {"IBM prefix", "IBM852", 852},
      {"ibm in lower case", "ibm865", 865},
      {"Greek 737", "737", 737},
      {"empty", "", std::nullopt},
      {"prefix alone", "CP", std::nullopt},
      {"leading zero", "0850", std::nullopt},
      {"trailing letter", "850x", std::nullopt},
      {"sign", "+437", std::nullopt},
      {"a Windows code page", "1252", std::nullopt},
      {"an unknown DOS number", "851", std::nullopt},
      {"blank inside", "CP 437", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::optional<CodePage> codePage = CodePage::named(c.name);
    // Presence is compared first and ends the test on a mismatch, so *c.number below is read only
    // when the case holds a number.
    ASSERT_EQ(codePage.has_value(), c.number.has_value());
    if (codePage) {
      EXPECT_EQ(codePage->number(), *c.number);
    }
  }
}

// Every byte that a code page converts comes back as the same byte, so the
// conversion loses nothing.
TEST(CodePageTest, EveryConvertibleByteDecodesBack) {
  for (int number : CodePage::knownNumbers()) {
    SCOPED_TRACE("code page " + std::to_string(number));
    std::unique_ptr<Utf8Converter> converter = openUtf8Converter(number);
    int converted = 0;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int byte = 0; byte < 256; ++byte) {
      std::string one(1, static_cast<char>(byte));
      Utf8Converter::Result result = converter->convert(one);
      if (result.badByte) continue;
      ++converted;
      EXPECT_EQ(test::dosBytes(result.utf8, number), one) << "byte " << byte;
    }
    // Skipped bytes would otherwise let a converter that refuses everything pass. The bound allows
    // at most 9 of the 256 bytes without a character.
    EXPECT_GE(converted, 247);
  }
}

// The web edition converts by tables: one for each code page offered, and
// none beyond them.
TEST(CodePageTest, EveryKnownCodePageHasItsTable) {
  std::vector<int> tables;
  for (const CodePageTable& table : codePageTables()) tables.push_back(table.number);
  // Vector equality compares order too, so the tables must stand in the same ascending order as
  // knownNumbers().
  EXPECT_EQ(tables, CodePage::knownNumbers());
}

}  // namespace
}  // namespace gedconv
