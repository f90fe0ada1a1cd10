/*
 * Drives the console with scripted answers and raw screen text, then checks what readLine()
 * returns and what lastWords() makes of the kept bytes.
 */
#include "gedconv/answering_console.h"

#include <gtest/gtest.h>

#include <string>

namespace gedconv {
namespace {

TEST(AnsweringConsole, GivesTheAnswersInOrderEchoedThenTheEndOfInput) {
  AnsweringConsole console({"Y", "B:SMITH.CRD"});
  console.write("Do you want to continue?  Y or N ");
  EXPECT_EQ(console.readLine(), "Y");
  EXPECT_EQ(console.readLine(), "B:SMITH.CRD");
  EXPECT_EQ(console.readLine(), std::nullopt);
  // No empty line was written, so the whole screen is one paragraph, and the line end echoed after
  // "Y" comes back as a blank.
  EXPECT_EQ(console.lastWords(), "Do you want to continue?  Y or N Y B:SMITH.CRD");
}

TEST(AnsweringConsole, LastWordsAreTheLastParagraphWithoutTheKeyPrompt) {
  struct Case {
    const char* label;
    std::string screen;
    std::string words;
  };
  // In the stop report the counter leaves " 3 " right above the report with no empty line between;
  // only the key prompt keeps it out of the words.
  const Case cases[] = {
      {"fatal report",
       "Opening X.CRD\n\nFile not found in opening the card file\n"
       "Hit any key to return to system\n",
       "File not found in opening the card file"},
      {"stop report after counters",
       "\r 1 \r 2 \r 3 \nSTOP in reading the cards\n"
       "Hit any key to return to system\n",
       "STOP in reading the cards"},
      {"two-line failure",
       "offset\n\nunable to determine file structure - send a diskette\nthe author of this\n",
       "unable to determine file structure - send a diskette the author of this"},
      {"bell and counter overwritten", "\n\a 12 \r 13 \rIncomplete\n", "Incomplete"},
      {"nothing", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AnsweringConsole console({});
    console.write(c.screen);
    EXPECT_EQ(console.lastWords(), c.words);
  }
}

TEST(AnsweringConsole, KeepsOnlyTheEndOfALongScreen) {
  AnsweringConsole console({});
  // Each write is 8 bytes, so the 1025th brings the screen to 8200, past twice kKeptScreen, and
  // cuts it to 4096.
  for (int i = 0; i < 100000; ++i) console.write("\r 12345 ");
  console.write("\n\nDisk full in writing the GEDCOM file\nHit any key to return to system\n");
  EXPECT_EQ(console.lastWords(), "Disk full in writing the GEDCOM file");
  // A single write of 12295 bytes replaces the screen with its own last 4096.
  console.write(std::string(3 * AnsweringConsole::kKeptScreen, 'x') + "\n\nlast\n");
  EXPECT_EQ(console.lastWords(), "last");
}

}  // namespace
}  // namespace gedconv
