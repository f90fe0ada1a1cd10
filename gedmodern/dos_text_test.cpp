/*
 * Compares DosText, which converts by built-in tables, with the converter of the host, byte by
 * byte for the known code pages. A second test covers what single bytes cannot show: runs of plain
 * text, appending, and the position of a bad byte.
 */
#include "gedmodern/dos_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gedmodern/code_page.h"
#include "platform/host_utf8_converter.h"

namespace gedconv {
namespace {

// Every byte of every code page against the host's own conversion, with the
// control bytes as blanks.
TEST(DosTextTest, EveryByteAsTheHostConvertsIt) {
  for (int codePage : CodePage::knownNumbers()) {
    SCOPED_TRACE(codePage);
    DosText text(codePage);
    std::unique_ptr<Utf8Converter> host = openUtf8Converter(codePage);
    for (int byte = 0; byte < 256; ++byte) {
      std::string bytes(1, static_cast<char>(byte));
      std::string out;
      int controls = 0;
      std::optional<size_t> bad = text.append(bytes, out, controls);
      Utf8Converter::Result want = host->convert(bytes);
      bool control = (byte < 32 && byte != '\t') || byte == 127;
      // Both sides must refuse the same bytes; a mismatch ends the test at once.
      ASSERT_EQ(bad.has_value(), want.badByte.has_value()) << byte;
      if (bad) continue;
      // The host's own result is not used for control bytes, as DosText puts a blank there.
      EXPECT_EQ(out, control ? " " : want.utf8) << byte;
      EXPECT_EQ(controls, control ? 1 : 0) << byte;
    }
  }
}

// The last literal is split before its "e" because a hex escape takes in every hex digit that
// follows.
TEST(DosTextTest, RunsOfTextAndTheFirstBadByte) {
  DosText text(857);
  std::string out = "kept ";
  int controls = 0;
  EXPECT_EQ(text.append("M\x81ller\x01\t\x7F", out, controls), std::nullopt);
  EXPECT_EQ(out, "kept Müller \t ");
  // The blanks for 0x01 and 0x7F count; the tab stays a tab and does not.
  EXPECT_EQ(controls, 2);
  // 0xD5 has no character in code page 857.
  EXPECT_EQ(text.append("Ay\xD5"
                        "e",
                        out, controls),
            std::optional<size_t>(2));
}

}  // namespace
}  // namespace gedconv
