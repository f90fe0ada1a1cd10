// The one console over a host's calls, on calls held in memory: what every
// host's console does, tested once. The hosts' own calls are tested on
// their real streams (posix/posix_console_test.cpp,
// windows/windows_console_test.cpp).
#include "platform/host_console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen_sequences.h"
#include "platform/testing/end_of.h"
#include "platform/testing/memory_console_calls.h"

namespace gedconv {
namespace {

using test::ConsoleScript;
using test::endOf;
using test::memoryConsoleCalls;
using Events = std::vector<std::string>;

// The calls go on working on the caller's `script`, so a test can change it between steps and read
// it once the console is gone. It must outlive the console, whose destructor still sends gathered
// bytes and may give back the screen.
std::unique_ptr<Console> consoleOn(ConsoleScript& script) {
  return makeHostConsole(memoryConsoleCalls(script));
}

TEST(HostConsole, SplitsTheInputIntoLinesWhateverPiecesItComesIn) {
  struct Case {
    const char* label;
    std::deque<std::string> input;
    std::vector<std::string> lines;
  };
  // For the split CR LF, the first read leaves "Y\r" pending without an LF. The second makes it
  // "Y\r\nN\n", so the CR is judged only once the LF has arrived and "Y" comes out clean. The
  // 5000-byte line exceeds the 4096 bytes asked for at a time, so it has to be pieced together
  // from several reads.
  const Case cases[] = {
      {"LF ends", {"Y\nA.CRD\n"}, {"Y", "A.CRD"}},
      {"CR LF ends", {"Y\r\nA.CRD\r\n"}, {"Y", "A.CRD"}},
      {"a CR elsewhere stays", {"A\rB\n\r\n"}, {"A\rB", ""}},
      {"a last line without LF", {"Y\nOUT.GED"}, {"Y", "OUT.GED"}},
      {"a CR LF split between reads", {"Y\r", "\nN\n"}, {"Y", "N"}},
      {"a byte per read", {"Y", "\n", "N", "\n"}, {"Y", "N"}},
      {"a line longer than a read", {std::string(5000, 'x') + "\n"}, {std::string(5000, 'x')}},
      {"empty lines", {"\n\n"}, {"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ConsoleScript script;
    script.input = c.input;
    std::unique_ptr<Console> console = consoleOn(script);
    std::vector<std::string> lines;
    while (std::optional<std::string> line = console->readLine()) lines.push_back(*line);
    EXPECT_EQ(lines, c.lines);
    // The end of input stays the end: nothing more is read.
    EXPECT_EQ(console->readLine(), std::nullopt);
    // "input stopped" appears once although readLine() is called again after the end: inputEnded_
    // makes later calls return before they reach the host's read.
    EXPECT_EQ(script.events, (Events{"install", "input stopped"}));
  }
}

TEST(HostConsole, EchoesLinesOnlyWhenTheInputIsNoTerminal) {
  for (bool inputIsTerminal : {false, true}) {
    SCOPED_TRACE(inputIsTerminal ? "terminal input" : "piped input");
    ConsoleScript script;
    script.inputIsTerminal = inputIsTerminal;
    script.input = {"Y\r\nB:SMITH.CRD"};
    {
      // The scope ends the console before the screen is compared. The output is plain here, so the
      // echo of the second line is still gathered until the destructor sends it.
      std::unique_ptr<Console> console = consoleOn(script);
      console->write("Continue? ");
      console->readLine();
      console->write("Name? ");
      console->readLine();
    }
    // The echo shows the line as it was split: the CR is gone, and the last name gets a line end
    // although its input had none.
    EXPECT_EQ(script.screen,
              inputIsTerminal ? "Continue? Name? " : "Continue? Y\nName? B:SMITH.CRD\n");
  }
}

TEST(HostConsole, PlainScreenGetsItsBytesWhenTheProgramWaits) {
  struct Case {
    const char* label;
    void (*wait)(Console&);
  };
  const Case cases[] = {
      {"a line is read", [](Console& console) { console.readLine(); }},
      {"a pause", [](Console& console) { console.pause(1); }},
      {"a key wait", [](Console& console) { console.waitForKey(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ConsoleScript script;
    script.input = {"Y\n"};
    std::unique_ptr<Console> console = consoleOn(script);
    EXPECT_TRUE(console->holdsBackWrites());
    console->write("PERSON ");
    console->write("1\r");
    EXPECT_TRUE(script.writes.empty());
    c.wait(*console);
    ASSERT_FALSE(script.writes.empty());
    // Both writes arrive as one, because the wait flushes before it does anything else. The echo
    // of "Y" is gathered only after that flush, so it cannot be part of this first write.
    EXPECT_EQ(script.writes.front(), "PERSON 1\r");
    console.reset();
    EXPECT_TRUE(script.keyWaits.empty());  // piped input: nothing waits
  }
}

TEST(HostConsole, PlainScreenKeepsEveryByteInOrderInLargeWrites) {
  ConsoleScript script;
  std::string expected;
  {
    std::unique_ptr<Console> console = consoleOn(script);
    for (int i = 0; i < 20000; ++i) {
      std::string counter = "\r " + std::to_string(i) + " ";
      console->write(counter);
      expected += counter;
    }
    // A text longer than the whole gathering goes out as it is.
    std::string block(40000, 'b');
    // What is already gathered has to go out before the block, or the block would overtake the
    // last counters.
    console->write(block);
    expected += block;
    console->write("FINISHED\n");
    expected += "FINISHED\n";
  }
  EXPECT_EQ(script.screen, expected);
  // The counters come to 148890 bytes, which fill the 32768-byte buffer four times and leave a
  // rest. With that rest, the block and the final text, seven writes are expected; one write per
  // counter would be 20000.
  EXPECT_LT(script.writes.size(), 20u);
  EXPECT_TRUE(std::find(script.writes.begin(), script.writes.end(), std::string(40000, 'b')) !=
              script.writes.end());
}

TEST(HostConsole, TheRenderingsClearAndGiveBackTheScreen) {
  struct Case {
    const char* label;
    bool outputIsTerminal;
    bool clearsScreenItself;
    std::string screen;
    Events events;
  };
  const Case cases[] = {
      {"plain", false, false, "A", {"install"}},
      {"terminal by sequences",
       true,
       false,
       std::string(kScreenSetUp) + "A",
       {"install", "take", "give back"}},
      {"terminal by the host's own means",
       true,
       true,
       "A",
       {"install", "take", "clear", "give back"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ConsoleScript script;
    script.outputIsTerminal = c.outputIsTerminal;
    script.clearsScreenItself = c.clearsScreenItself;
    {
      std::unique_ptr<Console> console = consoleOn(script);
      EXPECT_EQ(console->holdsBackWrites(), !c.outputIsTerminal);
      // On a plain screen the host is not even asked to clear, hence no "clear" event in the first
      // case. On a terminal the sequence is sent only when the host answers that it did not clear
      // by itself.
      console->clearScreen();
      console->write("A");
      // A terminal gets every byte at once.
      if (c.outputIsTerminal) {
        EXPECT_EQ(script.screen, c.screen);
      }
    }
    // Compared after the console has ended, since a plain screen gets its "A" only from the
    // destructor, which also causes the "give back" event.
    EXPECT_EQ(script.screen, c.screen);
    EXPECT_EQ(script.events, c.events);
  }
}

TEST(HostConsole, PausesWaitForAKeyOnlyOnATerminal) {
  for (bool inputIsTerminal : {false, true}) {
    SCOPED_TRACE(inputIsTerminal ? "terminal input" : "piped input");
    ConsoleScript script;
    script.inputIsTerminal = inputIsTerminal;
    std::unique_ptr<Console> console = consoleOn(script);
    console->pause(2);
    console->pause(0);
    console->waitForKey();
    // pause(2) reaches the host as 2000 milliseconds, pause(0) returns before any wait, and
    // waitForKey() passes -1 in place of a time.
    const std::vector<int> waits =
        inputIsTerminal ? std::vector<int>{2000, -1} : std::vector<int>{};
    EXPECT_EQ(script.keyWaits, waits);
    // No pause or key wait reads the input.
    EXPECT_EQ(script.events, Events{"install"});
  }
}

TEST(HostConsole, KeysTypedAheadEndPausesOneByOne) {
  ConsoleScript script;
  script.inputIsTerminal = true;
  // One read brings in all four bytes. readLine() takes "Y\n" and leaves "ab" pending, where each
  // wait removes a single byte as a key press.
  script.input = {"Y\nab"};
  std::unique_ptr<Console> console = consoleOn(script);
  EXPECT_EQ(console->readLine(), "Y");
  console->pause(3);      // takes "a"
  console->waitForKey();  // takes "b"
  EXPECT_TRUE(script.keyWaits.empty());
  console->pause(3);  // nothing is left: it waits
  EXPECT_EQ(script.keyWaits, std::vector<int>{3000});
  script.input = {"\n"};
  // An empty line shows that the waits used up both keys; a key left pending would now stand at
  // the front of this line.
  EXPECT_EQ(console->readLine(), "");
}

TEST(HostConsole, AScreenThatFailsEndsTheRunAndGetsNothingTwice) {
  struct Case {
    const char* label;
    bool outputIsTerminal;
    int error;
    // The most bytes that one write call takes. With 0 the call reports success but no progress,
    // which has to end the run rather than loop forever.
    size_t writeChunk;
    std::string message;
  };
  const Case cases[] = {
      {"plain, a full disk", false, test::kScreenFullError, SIZE_MAX, "Disk full"},
      {"plain, another error", false, 5, SIZE_MAX, "Device I/O error"},
      {"terminal, another error", true, 5, SIZE_MAX, "Device I/O error"},
      {"a screen that takes nothing", false, 0, 0, "Device I/O error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ConsoleScript script;
    script.outputIsTerminal = c.outputIsTerminal;
    script.input = {"Y\n"};
    std::unique_ptr<Console> console = consoleOn(script);
    // A terminal has it at once; a plain screen would get it with "more".
    console->write("sent or lost");
    script.writeError = c.error;
    script.writeChunk = c.writeChunk;
    // The terminal fails in write("more"). The plain screen only gathers that text and fails in
    // the flush that begins readLine(), so both calls are needed to cover every case.
    EXPECT_EQ(endOf([&] {
                console->write("more");
                console->readLine();
              }),
              c.message);
    EXPECT_EQ(script.events.back(), "output stopped");
    script.writeChunk = SIZE_MAX;
    console->write("after");
    console.reset();
    // What failed is not sent again.
    EXPECT_EQ(script.screen, c.outputIsTerminal ? "sent or lostafter" : "after");
  }
}

TEST(HostConsole, ShortWritesAreCompleted) {
  ConsoleScript script;
  script.writeChunk = 3;
  {
    std::unique_ptr<Console> console = consoleOn(script);
    console->write("Reading person number \n");
  }
  EXPECT_EQ(script.screen, "Reading person number \n");
  // The text is 23 bytes long: seven writes of 3 bytes and one of the last 2.
  EXPECT_EQ(script.writes.size(), 8u);
}

TEST(HostConsole, InputThatCannotBeReadEndsTheRun) {
  ConsoleScript script;
  script.input = {"Y\nN"};
  std::unique_ptr<Console> console = consoleOn(script);
  EXPECT_EQ(console->readLine(), "Y");
  // The "N" already read has no line end yet, so the next readLine() must read again and meets the
  // error. Unlike at the end of input, the unfinished line is not handed out.
  script.readError = 5;
  EXPECT_EQ(endOf([&] { console->readLine(); }), "Device I/O error");
  EXPECT_EQ(script.events.back(), "input failed");
}

}  // namespace
}  // namespace gedconv
