/*
 * Runs a table of texts through jsonString and appendJsonString and compares the bytes. The cases
 * go from plain text over escapes and valid UTF-8 to bytes that must be recoded one by one.
 */
#include "gedconv/json_text.h"

#include <gtest/gtest.h>

namespace gedconv {
namespace {

TEST(JsonText, EscapesAndKeepsEveryByte) {
  struct Case {
    std::string text;
    std::string json;
  };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"a \"b\" \\ c", "\"a \\\"b\\\" \\\\ c\""},
      {"line\nend\r\ttab\x01\x7f", "\"line\\u000aend\\u000d\\u0009tab\\u0001\\u007f\""},
      {"M\xc3\xbcller \xe2\x82\xac \xf0\x9f\x98\x80",
       "\"M\xc3\xbcller \xe2\x82\xac \xf0\x9f\x98\x80\""},
      // Code page bytes: each one the character of its number.
      {"M\x81ller", "\"M\xc2\x81ller\""},
      {"\xc3", "\"\xc3\x83\""},
      // An overlong form, a surrogate.
      {"\xc0\xaf", "\"\xc3\x80\xc2\xaf\""},
      {"\xed\xa0\x80", "\"\xc3\xad\xc2\xa0\xc2\x80\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(jsonString(c.text), c.json);
    // A start that is not empty shows that the text is appended and nothing is overwritten.
    std::string appended = "[";
    appendJsonString(appended, c.text);
    EXPECT_EQ(appended, "[" + c.json);
  }
}

}  // namespace
}  // namespace gedconv
