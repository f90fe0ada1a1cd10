/*
 * Compares the table conversion with the host's iconv for each code page that has a table, then
 * checks the position reported for a byte without a character and the refusal of an unknown code
 * page. One converter of each kind takes all the texts of a code page in turn, so anything carried
 * over from a failed text would show as well.
 */
#include "code_pages/table_utf8_converter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "code_pages/code_page_tables.h"
#include "platform/host_utf8_converter.h"

namespace gedconv {
namespace {

// The tables convert every byte, and whole texts, exactly as the host's
// iconv does (the converter of the native edition).
TEST(TableUtf8ConverterTest, ConvertsAsIconvDoes) {
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte.push_back(static_cast<char>(byte));
  std::vector<std::string> texts = {everyByte, "M\x81ller,Johann \x84\x94\xE1 100%", ""};
  // In everyByte the first byte without a character hides those after it, so each byte also gets a
  // short text of its own, where it stands at position 2.
  for (int byte = 0; byte < 256; ++byte)
    texts.push_back("ab" + std::string(1, static_cast<char>(byte)) + "c");
  for (const CodePageTable& table : codePageTables()) {
    SCOPED_TRACE("code page " + std::to_string(table.number));
    std::unique_ptr<Utf8Converter> iconv = openUtf8Converter(table.number);
    std::unique_ptr<Utf8Converter> tables = openTableUtf8Converter(table.number);
    EXPECT_EQ(tables->codePage(), table.number);
    for (const std::string& text : texts) {
      Utf8Converter::Result expected = iconv->convert(text);
      Utf8Converter::Result got = tables->convert(text);
      ASSERT_EQ(got.badByte, expected.badByte) << "text of " << text.size() << " bytes";
      // After a failure only the position counts; the contract promises no text then.
      if (!got.badByte) {
        EXPECT_EQ(got.utf8, expected.utf8);
      }
    }
  }
}

TEST(TableUtf8ConverterTest, ReportsTheFirstByteWithoutCharacter) {
  std::unique_ptr<Utf8Converter> converter = openTableUtf8Converter(869);
  // Positions count from 0: "ok" takes 0 and 1, so 0x80 is reported at 2 and the conversion never
  // reaches 0x81.
  Utf8Converter::Result result = converter->convert("ok\x80\x81");
  ASSERT_TRUE(result.badByte.has_value());
  EXPECT_EQ(*result.badByte, 2u);
  // Nothing of the failed text carries over into the next.
  EXPECT_EQ(converter->convert("ok").utf8, "ok");
}

TEST(TableUtf8ConverterTest, RefusesACodePageWithoutTable) {
  // 1252 is a Windows code page, not a DOS one, and has no table.
  EXPECT_THROW(openTableUtf8Converter(1252), std::runtime_error);
}

}  // namespace
}  // namespace gedconv
