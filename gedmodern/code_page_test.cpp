#include "gedmodern/code_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gedmodern/testing/gedcom_text.h"

namespace gedconv {
namespace {

TEST(CodePageTest, NamesSelectKnownCodePagesOnly) {
  struct Case {
    const char* label;
    const char* name;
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
    ASSERT_EQ(codePage.has_value(), c.number.has_value());
    if (codePage) {
      EXPECT_EQ(codePage->number(), *c.number);
    }
  }
}

TEST(CodePageTest, ConvertsDosBytesToUtf8) {
  struct Case {
    const char* label;
    int codePage;
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {"437 umlauts", 437, "\x84\x94\x81", "äöü"},
      {"850 has the umlauts at the same bytes", 850, "\x84\x94\x81", "äöü"},
      {"437 sharp s and capitals", 437, "M\x81ller \x8E\x99\x9A \xE1", "Müller ÄÖÜ ß"},
      {"437 and 850 differ at 0x9B", 437, "\x9B", "¢"},
      {"850 at 0x9B", 850, "\x9B", "ø"},
      {"852 Central European", 852, "\xA5\x9F", "ąč"},
      {"866 Cyrillic", 866, "\x8C\xA8\xE5\xA0\xA8\xAB", "Михаил"},
      {"ASCII unchanged", 437, "Hans /Weber/ @ 1900", "Hans /Weber/ @ 1900"},
      {"control bytes pass as control characters", 437, std::string("a\0\x01\x1F", 4),
       std::string("a\0\x01\x1F", 4)},
      {"empty", 437, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Utf8Converter converter(*CodePage::named(std::to_string(c.codePage)));
    Utf8Converter::Result result = converter.convert(c.bytes);
    EXPECT_FALSE(result.badByte.has_value());
    EXPECT_EQ(result.utf8, c.utf8);
  }
}

TEST(CodePageTest, ReportsTheFirstByteWithoutCharacter) {
  struct Case {
    const char* label;
    int codePage;
    std::string bytes;
    size_t badByte;
  };
  const Case cases[] = {
      {"857 has no character at 0xD5", 857, "ab\xD5", 2},
      {"869 has none at 0x80", 869, "\x80xyz", 0},
      {"the first of two", 857, "x\xE7y\xF2", 1},
      {"864 has none at 0xFF", 864, "Ali\xFF", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Utf8Converter converter(*CodePage::named(std::to_string(c.codePage)));
    Utf8Converter::Result result = converter.convert(c.bytes);
    ASSERT_TRUE(result.badByte.has_value());
    EXPECT_EQ(*result.badByte, c.badByte);
    // A failed text leaves nothing behind for the next one.
    EXPECT_EQ(converter.convert("ok").utf8, "ok");
  }
}

// Every byte that a code page converts comes back as the same byte, so the
// conversion loses nothing.
TEST(CodePageTest, EveryConvertibleByteDecodesBack) {
  for (int number : CodePage::knownNumbers()) {
    SCOPED_TRACE("code page " + std::to_string(number));
    Utf8Converter converter(*CodePage::named(std::to_string(number)));
    int converted = 0;
    for (int byte = 0; byte < 256; ++byte) {
      std::string one(1, static_cast<char>(byte));
      Utf8Converter::Result result = converter.convert(one);
      if (result.badByte) continue;
      ++converted;
      EXPECT_EQ(testing::dosBytes(result.utf8, number), one) << "byte " << byte;
    }
    EXPECT_GE(converted, 247);
  }
}

TEST(CodePageTest, LongTextsOfThreeByteCharactersConvertWhole) {
  // Box-drawing bytes become three UTF-8 bytes each.
  std::string bytes(5000, '\xC4');
  Utf8Converter converter(CodePage::standard());
  Utf8Converter::Result result = converter.convert(bytes);
  ASSERT_FALSE(result.badByte.has_value());
  std::string expected;
  for (int i = 0; i < 5000; ++i) expected += "─";
  EXPECT_EQ(result.utf8, expected);
}

}  // namespace
}  // namespace gedconv
