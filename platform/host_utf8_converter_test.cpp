/*
 * Checks the converter that openUtf8Converter returns by running DOS bytes through it and
 * comparing the UTF-8 text or the reported bad byte. Two tests walk tables of cases and open a new
 * converter for each row, so no state passes from one row to the next. The rest cover output
 * longer than its input, a refused code page and the stored code page number.
 */
#include "platform/host_utf8_converter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace gedconv {
namespace {

TEST(Utf8ConverterTest, ConvertsDosBytesToUtf8) {
  struct Case {
    const char* label;
    int codePage;
    std::string bytes;
    std::string utf8;
  };
  // The control byte row gives its length, 4, because a std::string built from the bare literal
  // would end at the zero byte and hold only "a".
  const Case cases[] = {
      {"437 umlauts", 437, "\x84\x94\x81", "äöü"},
      {"850 has the umlauts at the same bytes", 850, "\x84\x94\x81", "äöü"},
      {"437 sharp s and capitals", 437, "M\x81ller \x8E\x99\x9A \xE1", "Müller ÄÖÜ ß"},
      {"437 and 850 differ at 0x9B", 437, "\x9B", "¢"},
      {"850 at 0x9B", 850, "\x9B", "ø"},
      {"852 Central European", 852, "\xA5\x9F", "ąč"},
      {"866 Cyrillic", 866, "\x8C\xA8\xE5\xA0\xA8\xAB", "Михаил"},
      {"864 has the Arabic percent sign at 0x25", 864, "5\x25", "5٪"},
      {"ASCII unchanged", 437, "Hans /Weber/ @ 1900", "Hans /Weber/ @ 1900"},
      {"control bytes pass as control characters", 437, std::string("a\0\x01\x1F", 4),
       std::string("a\0\x01\x1F", 4)},
      {"empty", 437, "", ""},
  };
  for (const Case& c : cases) {
    // The label appears in failure messages, which would otherwise show the same source line for
    // every row.
    SCOPED_TRACE(c.label);
    std::unique_ptr<Utf8Converter> converter = openUtf8Converter(c.codePage);
    Utf8Converter::Result result = converter->convert(c.bytes);
    EXPECT_FALSE(result.badByte.has_value());
    EXPECT_EQ(result.utf8, c.utf8);
  }
}

TEST(Utf8ConverterTest, ReportsTheFirstByteWithoutCharacter) {
  struct Case {
    const char* label;
    int codePage;
    std::string bytes;
    size_t badByte;
  };
  // badByte is a zero-based offset into the input: in "x\xE7y\xF2" the bad bytes sit at 1 and 3,
  // and 1 is expected.
  const Case cases[] = {
      {"857 has no character at 0xD5", 857, "ab\xD5", 2},
      {"869 has none at 0x80", 869, "\x80xyz", 0},
      {"the first of two", 857, "x\xE7y\xF2", 1},
      {"864 has none at 0xFF", 864, "Ali\xFF", 3},
      {"864 has none at 0x9B", 864, "\x9B", 0},
      {"869 has none at 0x93", 869, "ab\x93", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<Utf8Converter> converter = openUtf8Converter(c.codePage);
    Utf8Converter::Result result = converter->convert(c.bytes);
    // Must stop the test here, since dereferencing an empty optional below is undefined.
    ASSERT_TRUE(result.badByte.has_value());
    EXPECT_EQ(*result.badByte, c.badByte);
    // A failed text leaves nothing behind for the next one.
    EXPECT_EQ(converter->convert("ok").utf8, "ok");
  }
}

TEST(Utf8ConverterTest, LongTextsOfThreeByteCharactersConvertWhole) {
  // Box-drawing bytes become three UTF-8 bytes each.
  std::string bytes(5000, '\xC4');
  // The 5000 input bytes become 15000, so an output buffer sized to the input would not hold them.
  std::unique_ptr<Utf8Converter> converter = openUtf8Converter(437);
  Utf8Converter::Result result = converter->convert(bytes);
  ASSERT_FALSE(result.badByte.has_value());
  std::string expected;
  for (int i = 0; i < 5000; ++i) expected += "─";
  EXPECT_EQ(result.utf8, expected);
}

TEST(Utf8ConverterTest, ACodePageTheHostLacksIsRefusedByNumber) {
  try {
    openUtf8Converter(4711);
    // Reached only when nothing was thrown.
    ADD_FAILURE() << "opened";
  } catch (const std::runtime_error& error) {
    // The host's own words for what cannot convert (the C library, the
    // system), then the code page.
    EXPECT_TRUE(std::string(error.what()).ends_with(" cannot convert from code page 4711"))
        << error.what();
  }
}

TEST(Utf8ConverterTest, KnowsItsCodePage) { EXPECT_EQ(openUtf8Converter(850)->codePage(), 850); }

}  // namespace
}  // namespace gedconv
