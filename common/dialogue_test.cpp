// The console dialogue byte for byte, in the plain rendering: what the
// screen receives (answers echoed by the console), the pauses, and how each
// question ends.
#include "common/dialogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_end.h"
#include "common/testing/sample_program.h"
#include "platform/testing/end_of.h"
#include "platform/testing/scripted_console.h"

namespace gedconv {
namespace {

using test::endOf;

// Screen lines, each followed by a line end.
std::string screenLines(std::initializer_list<std::string> lines) {
  // Builds the expected bytes with the same byte 10 that showMessage() puts after its items.
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\n";
  return bytes;
}

// The first three repeat constants of dialogue.cpp, the other three the texts of the sample
// program. A text changed there has to be changed here too, or the transcripts differ.
const std::string kContinuePrompt = "Do you want to continue?  Y or N ";
const std::string kCardLine = "What is the name of the file to read?  ";
const std::string kCardPrompt = "                  Example B:SMITH.CRD   ";
const std::string kDrivePrompt = "Which drive holds the samples?  ";
const std::string kGedLine = "Which Gedcom file?   ";
const std::string kGedPrompt = "      Example:  B:X.GED  ";

// ---- banner --------------------------------------------------------------

// The banner is the program's, line by line, with its pauses in place.
TEST(Banner, TheProgramsLinesWithTheirPausesInPlace) {
  // A console that records the transcript length at each pause.
  struct PauseMarks : ScriptedConsole {
    // No input is needed, as the banner reads nothing.
    PauseMarks() : ScriptedConsole("") {}
    void pause(int seconds) override {
      // The mark is the number of bytes on the screen as the pause begins. It is exact because
      // pauseSeconds() sends what is gathered before it calls the console.
      marks.push_back(transcript().size());
      ScriptedConsole::pause(seconds);
    }
    std::vector<size_t> marks;
  } console;
  Dialogue dialogue(console, test::sampleProgram());
  dialogue.setUpScreen();
  dialogue.showBanner();
  const std::string beforeFirstPause = screenLines({"This program converts sample files.", ""});
  EXPECT_EQ(console.screenClears(), 1);
  EXPECT_EQ(console.transcript(), beforeFirstPause + "It can handle 7 samples \n");
  EXPECT_EQ(console.pauses(), (std::vector<int>{2, 1}));
  // The lengths show where the pauses stand: the first after the text and its empty line, the
  // second after the last line. The seconds alone would not tell a pause moved to another place.
  EXPECT_EQ(console.marks,
            (std::vector<size_t>{beforeFirstPause.size(), console.transcript().size()}));
}

// ---- askLine -------------------------------------------------------------

TEST(AskLine, AnswerNormalisation) {
  struct Case {
    const char* label;
    std::string typed;
    std::string answer;
  };
  // Blanks and tabs in front are skipped before the answer is looked at, so a quote after blanks
  // still opens a quoted answer. A quote further in, as in AB"C, is an ordinary character. Blanks
  // at the end go from an unquoted answer, but a tab there stays, and a quoted answer keeps its
  // blanks even when the closing quote is missing.
  const Case cases[] = {
      {"plain", "B:SMITH.CRD\n", "B:SMITH.CRD"},
      {"leading blanks and tabs skipped", " \t  Y\n", "Y"},
      {"trailing blanks trimmed", "b:x.ged   \n", "b:x.ged"},
      {"trailing tab kept", "AB\t\n", "AB\t"},
      {"blanks inside kept", "C:\\MY DATA \n", "C:\\MY DATA"},
      {"empty line", "\n", ""},
      {"blanks only", "   \n", ""},
      {"CR LF line end", "x.ged\r\n", "x.ged"},
      {"last line without line end", "last", "last"},
      {"quoted, comma and blanks kept", "\"A,B \"\n", "A,B "},
      {"quoted after leading blanks", "  \" Y\"\n", " Y"},
      {"quoted empty", "\"\"\n", ""},
      {"quote never closed runs to the end", "\"A,B  \n", "A,B  "},
      {"quote inside an unquoted answer", "AB\"C\n", "AB\"C"},
      {"bytes above 127 kept", "M\xfcller.ged\n", "M\xfcller.ged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScriptedConsole console(c.typed);
    Dialogue dialogue(console, test::sampleProgram());
    EXPECT_EQ(dialogue.askLine("? "), c.answer);
    // The row "last" has no line end: find() then gives npos and substr() takes the whole text.
    std::string typedLine = c.typed.substr(0, c.typed.find('\n'));
    // The CR of a CR LF line end belongs to the line end and is not echoed.
    if (!typedLine.empty() && typedLine.back() == '\r') typedLine.pop_back();
    // The screen shows the line as it was typed, blanks and quotes included, not the normalised
    // answer.
    EXPECT_EQ(console.transcript(), "? " + typedLine + "\n");
  }
}

TEST(AskLine, RefusedAnswersRedoFromStart) {
  struct Case {
    const char* label;
    std::string refused;
  };
  // After a closing quote even one blank refuses the line, since the quote has to be its last
  // character. After an unquoted answer blanks are trimmed instead. A comma refuses an unquoted
  // line wherever it stands.
  const Case cases[] = {
      {"unquoted comma", "A,B"},
      {"comma alone", ","},
      {"trailing comma", "A,"},
      {"comma after blanks", "   ,x"},
      {"text after the closing quote", "\"A\"B"},
      {"blank after the closing quote", "\"A\" "},
      {"comma after the closing quote", "\"A\",B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScriptedConsole console(c.refused + "\nSMITH\n");
    Dialogue dialogue(console, test::sampleProgram());
    EXPECT_EQ(dialogue.askLine("Name? "), "SMITH");
    // The echo has already ended the typed line, so the line end that askLine() sends before "Redo
    // from start" shows as an empty line.
    EXPECT_EQ(console.transcript(),
              "Name? " + c.refused + "\n" + "\n" + "Redo from start\n" + "Name? SMITH\n");
  }
}

TEST(AskLine, EndOfInputEndsTheRun) {
  struct Case {
    const char* label;
    std::string input;
    std::string transcript;
  };
  // In the second row the refused line uses up the input. The prompt is shown once more before the
  // read finds nothing, so the transcript ends with a prompt.
  const Case cases[] = {
      {"nothing typed at all", "", "? "},
      {"refused line and then nothing", "A,B\n", "? A,B\n\nRedo from start\n? "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScriptedConsole console(c.input);
    Dialogue dialogue(console, test::sampleProgram());
    // endOf() gives the way a call ended as a text: the message of a failure here, "completed" for
    // a call that returned and "quiet 0" for a quiet end with exit code 0 in the tables below.
    EXPECT_EQ(endOf([&] { dialogue.askLine("? "); }), "Input past end of file");
    EXPECT_EQ(console.transcript(), c.transcript);
  }
}

TEST(WaitForEnter, IgnoresTheLineWhateverItHolds) {
  // One line for two calls: the first takes it and the second meets the end of input. The comma
  // would make askLine() ask again, but waitForEnter() drops the line without looking at it.
  ScriptedConsole console("A,B\n");
  Dialogue dialogue(console, test::sampleProgram());
  dialogue.waitForEnter("push enter ");
  EXPECT_EQ(console.transcript(), "push enter A,B\n");
  EXPECT_EQ(endOf([&] { dialogue.waitForEnter("press enter "); }), "Input past end of file");
  EXPECT_EQ(console.transcript(), "push enter A,B\npress enter ");
}

// ---- continue question ---------------------------------------------------

TEST(AskContinue, Answers) {
  const std::string p = kContinuePrompt;
  struct Case {
    const char* label;
    std::string input;
    std::string end;
    std::string transcript;
  };
  // A wrong answer and a refused line look different. "YES" comes back from askLine() and
  // askContinue() shows the prompt again straight away; "Y,N" is refused inside askLine(), which
  // adds an empty line and "Redo from start" first. The quoted "Y " keeps its blank and so does
  // not equal "Y". After "N" the run ends and the next line stays unread.
  const Case cases[] = {
      {"Y continues after one empty line", "Y\n", "completed", p + "Y\n\n"},
      {"y continues", "y\n", "completed", p + "y\n\n"},
      {"Y with blanks around it", "  Y  \n", "completed", p + "  Y  \n\n"},
      {"quoted y", "\"y\"\n", "completed", p + "\"y\"\n\n"},
      {"N ends quietly with code 0", "N\nY\n", "quiet 0", p + "N\n"},
      {"n ends quietly with code 0", "n\n", "quiet 0", p + "n\n"},
      {"YES asks again on the next line", "YES\nY\n", "completed", p + "YES\n" + p + "Y\n\n"},
      {"empty line asks again", "\nn\n", "quiet 0", p + "\n" + p + "n\n"},
      {"no asks again", "no\nx\nY\n", "completed", p + "no\n" + p + "x\n" + p + "Y\n\n"},
      {"quoted Y with a blank asks again", "\"Y \"\nY\n", "completed",
       p + "\"Y \"\n" + p + "Y\n\n"},
      {"comma is redone", "Y,N\nY\n", "completed", p + "Y,N\n\nRedo from start\n" + p + "Y\n\n"},
      {"end of input", "", "Input past end of file", p},
      {"end of input after a wrong answer", "YES\n", "Input past end of file", p + "YES\n" + p},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScriptedConsole console(c.input);
    Dialogue dialogue(console, test::sampleProgram());
    EXPECT_EQ(endOf([&] { dialogue.askContinue(); }), c.end);
    // The empty line after a "Y" comes from lineEnd() in askContinue(); an "N" ends the run before
    // any further byte is sent.
    EXPECT_EQ(console.transcript(), c.transcript);
  }
}

// ---- source questions ----------------------------------------------------

TEST(AskCardFileName, OneLetterIsADriveWhereTheProgramSaysSo) {
  struct Case {
    const char* label;
    bool letterIsDrive;
    std::string typed;
    std::string name;
  };
  // The colon depends on both the program's flag and a length of exactly one character. An empty
  // answer therefore stays empty even where a letter means a drive.
  const Case cases[] = {
      {"drive letter: one letter gets a colon", true, "A", "A:"},
      {"drive letter: full name kept", true, "b:smith.crd", "b:smith.crd"},
      {"drive letter: two characters kept", true, "AB", "AB"},
      {"drive letter: empty answer kept", true, "", ""},
      {"no drive letter: one letter kept", false, "A", "A"},
      {"no drive letter: full name kept", false, "B:SMITH.CRD", "B:SMITH.CRD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A copy, since sampleProgram() is shared with the other tests. It is declared before the
    // dialogue because the dialogue keeps a reference to it.
    ProgramDescription program = test::sampleProgram();
    program.cardFileLetterIsDrive = c.letterIsDrive;
    ScriptedConsole console(c.typed + "\n");
    Dialogue dialogue(console, program);
    EXPECT_EQ(dialogue.askCardFileName(), c.name);
    // The name is shown as typed; the added colon goes into the returned name alone.
    EXPECT_EQ(console.transcript(), kCardLine + "\n" + kCardPrompt + c.typed + "\n");
  }
}

TEST(AskSourceDrive, Normalisation) {
  struct Case {
    const char* label;
    std::string typed;
    std::string drive;
  };
  // The rows depend on the order of the steps: colon, then trimming, then backslash. The quoted "b
  // " has two characters when the colon is decided, gets none and is then trimmed to "b". The
  // quoted folder loses its blanks before the backslash is added, which would otherwise stand
  // behind them. The backslash needs more than two characters, so "AB" stays as it is and "ABC"
  // becomes "ABC\".
  const Case cases[] = {
      {"letter gets a colon", "b", "b:"},
      {"drive kept", "B:", "B:"},
      {"folder gets a backslash", "C:\\ARB", "C:\\ARB\\"},
      {"folder with backslash kept", "C:\\ARB\\", "C:\\ARB\\"},
      {"empty answer is the current folder", "", ""},
      {"two characters that are no drive kept", "AB", "AB"},
      {"quoted folder: trailing blanks removed first", "\"C:\\DATA  \"", "C:\\DATA\\"},
      {"quoted letter and blank: trimmed to one letter", "\"b \"", "b"},
      {"three characters", "ABC", "ABC\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScriptedConsole console(c.typed + "\n");
    Dialogue dialogue(console, test::sampleProgram());
    EXPECT_EQ(dialogue.askSourceDrive(), c.drive);
    EXPECT_EQ(console.transcript(), kDrivePrompt + c.typed + "\n");
  }
}

// ---- GEDCOM name ---------------------------------------------------------

TEST(AskGedcomFileName, AcceptedNamesAreReturnedAsTyped) {
  struct Case {
    std::string typed;
    std::string name;
  };
  // ".GED" alone is accepted, as nothing has to stand before the ending. Upper case is used for
  // the comparison only, so "A.gEd" comes back with its letters unchanged; the blanks around it
  // have been removed by askLine().
  const Case cases[] = {
      {"b:smith.ged", "b:smith.ged"},
      {"B:SMITH.GED", "B:SMITH.GED"},
      {"x.Ged", "x.Ged"},
      {".GED", ".GED"},
      {"  C:\\OUT\\A.gEd  ", "C:\\OUT\\A.gEd"},
  };
  // The number of empty lines belongs to the program's question. The unchanged sample program has
  // two, which the transcripts of the next tests begin with.
  for (int emptyLines : {0, 1, 2}) {
    ProgramDescription program = test::sampleProgram();
    program.gedcomQuestion.emptyLinesBefore = emptyLines;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(emptyLines) + " empty lines, " + c.typed);
      ScriptedConsole console(c.typed + "\n");
      Dialogue dialogue(console, program);
      EXPECT_EQ(dialogue.askGedcomFileName(), c.name);
      EXPECT_EQ(console.transcript(), std::string(static_cast<size_t>(emptyLines), '\n') +
                                          kGedLine + "\n" + kGedPrompt + c.typed + "\n");
      // A pause belongs to the refusal of a name, so an accepted one passes without any.
      EXPECT_TRUE(console.pauses().empty());
    }
  }
}

TEST(AskGedcomFileName, NamesWithoutTheEndingAreRefused) {
  // The last four characters decide: "A.GED.BAK" ends in ".BAK" and "SMITH.GED." in "GED.". "GED"
  // is shorter than the ending and is compared whole. The last name is written as two literals
  // because the D would otherwise be read as part of the hexadecimal escape; its byte 0xC9 lies
  // outside a-z and is compared unchanged.
  const std::string refused[] = {"SMITH.GE",
                                 "SMITH",
                                 "A.GED.BAK",
                                 "GED",
                                 "SMITH.GED.",
                                 "X.G\xc9"
                                 "D"};
  for (const std::string& typed : refused) {
    SCOPED_TRACE(typed);
    ScriptedConsole console(typed + "\nB:SMITH.GED\n");
    Dialogue dialogue(console, test::sampleProgram());
    EXPECT_EQ(dialogue.askGedcomFileName(), "B:SMITH.GED");
    // After the refusal the question line and the prompt come again, but not the two empty lines,
    // which are shown once before the loop.
    EXPECT_EQ(console.transcript(), "\n\n" + kGedLine + "\n" + kGedPrompt + typed + "\n" + "\a" +
                                        "Please end the name with .GED\n" + kGedLine + "\n" +
                                        kGedPrompt + "B:SMITH.GED\n");
    // The one second follows the refusal text, before the question is shown again.
    EXPECT_EQ(console.pauses(), std::vector<int>{1});
  }
}

TEST(AskGedcomFileName, EmptyAnswerGivesTheBellOnly) {
  // Three blanks are trimmed to an empty answer and take the same way as an empty line.
  ScriptedConsole console("\n   \nA.GED\n");
  Dialogue dialogue(console, test::sampleProgram());
  EXPECT_EQ(dialogue.askGedcomFileName(), "A.GED");
  const std::string ask = kGedLine + "\n" + kGedPrompt;
  // The bell is followed directly by the question: no refusal text, and no pause to read it.
  EXPECT_EQ(console.transcript(),
            "\n\n" + ask + "\n" + "\a" + ask + "   \n" + "\a" + ask + "A.GED\n");
  EXPECT_TRUE(console.pauses().empty());
}

TEST(AskGedcomFileName, RedoAsksThePromptAloneAndEndOfInputEndsTheRun) {
  // The name has the right ending, but askLine() refuses the comma before the ending is looked at.
  ScriptedConsole console("A,B.GED\n");
  Dialogue dialogue(console, test::sampleProgram());
  EXPECT_EQ(endOf([&] { dialogue.askGedcomFileName(); }), "Input past end of file");
  // The redo happens inside askLine(), which knows the prompt alone, so the question line is not
  // repeated. A name refused for its ending brings both back.
  EXPECT_EQ(console.transcript(), "\n\n" + kGedLine + "\n" + kGedPrompt + "A,B.GED\n" +
                                      "\nRedo from start\n" + kGedPrompt);
}

// ---- numbers, counters, messages ------------------------------------------

TEST(ShowMessage, TextsAndNumbersJoinedWithNothingBetween) {
  ScriptedConsole console("");
  Dialogue dialogue(console, test::sampleProgram());
  // A number in screen form has a blank or a minus sign in front and a blank behind. The 35
  // therefore stands between two blanks on either side, as the texts bring one each.
  dialogue.showMessage("Index contains ", 35, " pairs");
  // int16_t, int and int64_t have a put() each, and the first two widen the number to the third.
  dialogue.showMessage("offset of ", int16_t{-29}, "is ok.");
  dialogue.showMessage("count", int64_t{0});
  // Without items the line end is left, which gives an empty line.
  dialogue.showMessage();
  // show() leaves the line open, so the lineEnd() after it ends this line and adds no empty one.
  dialogue.show("Opening ", std::string("B:MARRFILE"));
  dialogue.lineEnd();
  EXPECT_EQ(console.transcript(), screenLines({
                                      "Index contains  35  pairs",
                                      "offset of -29 is ok.",
                                      "count 0 ",
                                      "",
                                      "Opening B:MARRFILE",
                                  }));
}

TEST(ShowMessage, ZoneSteps) {
  struct Case {
    const char* label;
    // Leaves the cursor at some column; the zone step is then shown by a separate call. The column
    // thus has to be right from one call to the next.
    std::function<void(Dialogue&)> before;
    std::string shown;
  };
  // A zone step gives 14 - column % 14 blanks. "PERSON " takes 7 columns and is followed by 7
  // blanks; 14 columns give 14 - 0, a full zone and never none. The 34 letters and blanks before
  // the number 5 and its 3 columns make 37, and 37 % 14 = 9 leaves 5. After a byte 10 or 13 the
  // count starts again at 0, and a bell adds nothing.
  const Case cases[] = {
      {"PERSON: next item in column 15", [](Dialogue& d) { d.show("PERSON "); },
       "PERSON " + std::string(7, ' ')},
      {"at the left edge: a full zone", [](Dialogue&) {}, std::string(14, ' ')},
      {"13 columns: one blank", [](Dialogue& d) { d.show(std::string(13, 'x')); },
       std::string(13, 'x') + " "},
      {"exactly 14 columns: on to 28", [](Dialogue& d) { d.show(std::string(14, 'x')); },
       std::string(14, 'x') + std::string(14, ' ')},
      {"number in screen form",
       [](Dialogue& d) { d.show("DID NOT FIND MARRIAGE WITH PARENTS", 5); },
       "DID NOT FIND MARRIAGE WITH PARENTS 5 " + std::string(5, ' ')},
      {"bell takes no column",
       [](Dialogue& d) {
         // beep() passes its byte through the same column count as a text, which leaves it out.
         d.beep();
         d.show("AB");
       },
       "\aAB" + std::string(12, ' ')},
      {"carriage return inside a text starts again at 0", [](Dialogue& d) { d.show("ABCDE\rXY"); },
       "ABCDE\rXY" + std::string(12, ' ')},
      {"line end, then carriage return in one text", [](Dialogue& d) { d.show("AB\nCDE\rF"); },
       "AB\nCDE\rF" + std::string(13, ' ')},
      {"carriage return, then line end in one text", [](Dialogue& d) { d.show("ABC\rDEFG\nHI"); },
       "ABC\rDEFG\nHI" + std::string(12, ' ')},
      {"bells after the last line end", [](Dialogue& d) { d.show("X\n\aA\aB"); },
       "X\n\aA\aB" + std::string(12, ' ')},
      {"a bell before a carriage return", [](Dialogue& d) { d.show("QQ\a\rABC"); },
       "QQ\a\rABC" + std::string(11, ' ')},
      // Longer texts, with the control bytes at places inside and across
      // runs of eight bytes.
      {"a long text without control bytes", [](Dialogue& d) { d.show(std::string(19, 'x')); },
       std::string(19, 'x') + std::string(9, ' ')},
      {"a bell in the second run of eight", [](Dialogue& d) { d.show("ABCDEFGHIJ\aKLMNOPQ"); },
       "ABCDEFGHIJ\aKLMNOPQ" + std::string(11, ' ')},
      {"a carriage return at the end of a run", [](Dialogue& d) { d.show("ABCDEFGHIJKLMNO\rXYZ"); },
       "ABCDEFGHIJKLMNO\rXYZ" + std::string(11, ' ')},
      {"a line end in the last full run, then a bell",
       [](Dialogue& d) { d.show("0123456789abcd\nefghijklmn\aopqrstuvwxyz"); },
       "0123456789abcd\nefghijklmn\aopqrstuvwxyz" + std::string(6, ' ')},
      {"bytes from 128 on count as columns",
       [](Dialogue& d) {
         // The literals are split because A and C are hexadecimal digits and would be taken into
         // the escapes before them. The text has 10 columns: six bytes, "AB", one byte and "C".
         d.show(
             "\x80\x8e\xfe\xff\x8d\x8a"
             "AB\x87"
             "C");
       },
       "\x80\x8e\xfe\xff\x8d\x8a"
       "AB\x87"
       "C" +
           std::string(4, ' ')},
      {"after a counter", [](Dialogue& d) { d.showCounter(35, false); },
       "\r 35 " + std::string(10, ' ')},
      {"after a line end", [](Dialogue& d) { d.showMessage("abc"); },
       "abc\n" + std::string(14, ' ')},
      {"after a line read", [](Dialogue& d) { d.askLine("Which? "); },
       "Which? abcdefgh\n" + std::string(14, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The line is for the row that calls askLine(). Its eight echoed characters do not count, as
    // the column is set to 0 after a read.
    ScriptedConsole console("abcdefgh\n");
    Dialogue dialogue(console, test::sampleProgram());
    c.before(dialogue);
    dialogue.show(kZoneStep);
    EXPECT_EQ(console.transcript(), c.shown);
  }
}

TEST(ShowMessage, TwoZoneStepsInARow) {
  ScriptedConsole console("");
  Dialogue dialogue(console, test::sampleProgram());
  // The first step fills up from column 1 to 14 with 13 blanks. The second starts on a zone border
  // and adds 14, so "B" stands in column 28, counted from 0.
  dialogue.showMessage("A", kZoneStep, kZoneStep, "B");
  EXPECT_EQ(console.transcript(), "A" + std::string(13 + 14, ' ') + "B\n");
}

TEST(ShowCounter, InPlaceOrOneLineEach) {
  ScriptedConsole console("");
  Dialogue dialogue(console, test::sampleProgram());
  // A counter without a line end leaves the cursor behind its number, and the byte 13 at the start
  // of the next one lets it write over the old.
  dialogue.showCounter(1, false);
  dialogue.showCounter(12, false);
  dialogue.showCounter(-3, true);
  dialogue.showCounter(2147483647, true);
  // The byte 13 is sent in front of each counter, also right after a line end. In "-3 " the minus
  // sign takes the place of the leading blank.
  EXPECT_EQ(console.transcript(), "\r 1 \r 12 \r-3 \n\r 2147483647 \n");
}

// A console that keeps each write apart and notes where a line is read;
// it can refuse writes, as a screen that is gone would.
// It can also hold back what it is given, and note its pauses, key waits
// and screen clears among the writes.
struct WriteLog : ScriptedConsole {
  // The one line of input serves the calls that read. In the initialisers the outer name is the
  // member and the inner one the parameter.
  explicit WriteLog(bool holdsBack = false, bool logsWaits = false)
      : ScriptedConsole("abc\n"), holdsBack(holdsBack), logsWaits(logsWaits) {}
  void write(std::string_view bytes) override {
    // Fails before anything is recorded, so refused bytes appear neither in `writes` nor in the
    // transcript.
    if (refusing) fail(Failure::kDeviceIoError);
    writes.emplace_back(bytes);
    ScriptedConsole::write(bytes);
  }
  std::optional<std::string> readLine() override {
    // Markers stand in parentheses among the written bytes. The test of a console that holds back
    // finds them by their first character, so no write of its script may begin with one.
    writes.emplace_back("(line read)");
    return ScriptedConsole::readLine();
  }
  void pause(int seconds) override {
    // Recorded on request, since a test that compares `writes` as a whole would otherwise have to
    // list the waits too.
    if (logsWaits) writes.emplace_back("(pause)");
    ScriptedConsole::pause(seconds);
  }
  void waitForKey() override {
    if (logsWaits) writes.emplace_back("(key)");
    ScriptedConsole::waitForKey();
  }
  void clearScreen() override {
    if (logsWaits) writes.emplace_back("(clear)");
    ScriptedConsole::clearScreen();
  }
  // The dialogue asks this once, in its constructor, so the value cannot change while it runs.
  bool holdsBackWrites() const override { return holdsBack; }
  std::vector<std::string> writes;
  bool refusing = false;
  const bool holdsBack;
  const bool logsWaits;
};

TEST(Writes, EachCallSendsItsBytesInOneWrite) {
  // A terminal shows a counter or a message whole, never a part of it.
  struct Case {
    const char* label;
    std::function<void(Dialogue&)> call;
    std::vector<std::string> writes;
  };
  // Each row lists the writes in order, and calls made one after another keep theirs apart. show()
  // without items gathers nothing, and send() then returns without a write, hence the empty list.
  // In the last row the prompt has to come before the marker, as a user must see it before typing.
  // INT64_MIN is the longest number: 20 characters and a blank.
  const Case cases[] = {
      {"counter in place", [](Dialogue& d) { d.showCounter(-7, false); }, {"\r-7 "}},
      {"counter with its line end", [](Dialogue& d) { d.showCounter(4000, true); }, {"\r 4000 \n"}},
      {"longest counter",
       [](Dialogue& d) { d.showCounter(INT64_MIN, true); },
       {"\r-9223372036854775808 \n"}},
      {"message of texts, numbers and a zone step",
       [](Dialogue& d) {
         d.showMessage("PERSON ", kZoneStep, int16_t{12}, " HAS OVER 8 MARRIAGES");
       },
       {"PERSON " + std::string(7, ' ') + " 12  HAS OVER 8 MARRIAGES\n"}},
      {"texts without a line end",
       [](Dialogue& d) { d.show("  HUS=", 3, "  WIF=", 4); },
       {"  HUS= 3   WIF= 4 "}},
      {"empty message", [](Dialogue& d) { d.showMessage(); }, {"\n"}},
      {"nothing to show sends nothing", [](Dialogue& d) { d.show(); }, {}},
      {"calls one after another",
       [](Dialogue& d) {
         d.lineEnd();
         d.beep();
         d.columnOne();
         d.showMessage(35);
       },
       {"\n", "\a", "\r", " 35 \n"}},
      {"prompt before the answer is read",
       [](Dialogue& d) { d.waitForEnter("push enter "); },
       {"push enter ", "(line read)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Declared before the dialogue, which uses the console once more in its destructor.
    WriteLog console;
    Dialogue dialogue(console, test::sampleProgram());
    c.call(dialogue);
    // Compared while the dialogue still lives, so bytes that were left for the destructor would be
    // missing here.
    EXPECT_EQ(console.writes, c.writes);
  }
}

TEST(Writes, LongCallsKeepEveryByteAndTheColumn) {
  // A call may show more than one write takes: a text, a number and a zone
  // step meet the end of a write at every place around it.
  for (size_t length :
       {0u, 1u, 490u, 498u, 500u, 501u, 502u, 511u, 512u, 513u, 1023u, 1024u, 1500u}) {
    SCOPED_TRACE(length);
    WriteLog console;
    Dialogue dialogue(console, test::sampleProgram());
    std::string text;
    for (size_t k = 0; k < length; ++k) text += static_cast<char>('a' + k % 26);
    // The number takes 15 bytes. After 490 letters that makes 505, and as 505 % 14 = 1 the zone
    // step adds 13 blanks, which pass the 512 bytes of room. A text of 512 letters just fills the
    // room and goes out before the number is written; one of 513 goes to the console directly,
    // without being gathered.
    dialogue.show(text, int64_t{-1234567890123}, kZoneStep, "Z");
    // Begins with an empty room again, since show() has sent its bytes.
    dialogue.showMessage(text, 7);
    // The expected column is worked out apart from the dialogue's own count. For no letters it is
    // 15, and 14 - 15 % 14 gives 13 blanks.
    size_t column = length + std::string_view("-1234567890123 ").size();
    EXPECT_EQ(console.transcript(),
              text + "-1234567890123 " + std::string(14 - column % 14, ' ') + "Z" + text + " 7 \n");
    // A long text that meets an empty room must not cause an empty write before it.
    for (const std::string& write : console.writes) EXPECT_FALSE(write.empty());
  }
}

// A console that holds back gets the same bytes, in writes of at most the
// dialogue's room (or one longer text alone), and every byte shown before
// a read, a pause, a key wait or a clear has reached it by then; the last
// bytes go as the dialogue ends.
TEST(Writes, AConsoleThatHoldsBackGetsTheSameBytesInFewerWrites) {
  // Longer than the room of 512 bytes, so it goes out as a write of its own.
  const std::string longText(700, 'x');
  // Holds all four occasions on which held bytes have to go out: a clear, a pause, a read and a
  // key wait. Bytes are shown before each of them, and three calls follow the last one, so that
  // something is left for the destructor.
  const auto script = [&](Dialogue& d) {
    d.showMessage("Opening ", "B:SMITH.CRD");
    d.setUpScreen();
    // These counters come to more than three times the room, so writes are also forced by a full
    // room.
    for (int n = 1; n <= 300; ++n) d.showCounter(n, n % 3 == 0);
    d.showMessage("UNKNOWN SEX");
    d.pauseSeconds(1);
    d.show(longText, 5);
    d.waitForEnter("push enter ");
    for (int n = 1; n <= 40; ++n) d.showMessage("PARENT=", n, "TYPE OF PARENT=", "A");
    d.showReport("STOP in writing the family records");
    d.beep();
    d.columnOne();
    d.showMessage(12);
  };
  // The bytes between one wait (or read, or clear) and the next.
  const auto parts = [](const std::vector<std::string>& writes) {
    // Text and markers alternate, beginning and ending with text, which may be empty. The writes
    // between two markers are joined, so it does not matter where a text was cut.
    std::vector<std::string> between(1);
    for (const std::string& write : writes) {
      // front() needs a write that is not empty; send() makes none with nothing gathered, and a
      // text sent directly has at least 512 bytes.
      if (write.front() == '(') {
        between.push_back(write);
        between.emplace_back();
      } else {
        between.back() += write;
      }
    }
    return between;
  };
  // Both consoles note their waits, as the parts could not be compared otherwise.
  WriteLog each(false, true);
  {
    Dialogue dialogue(each, test::sampleProgram());
    script(dialogue);
  }
  // The block above has ended its dialogue, and the one below does the same, so both destructors
  // have run before the comparison.
  WriteLog held(true, true);
  {
    Dialogue dialogue(held, test::sampleProgram());
    script(dialogue);
    // The bytes after the key wait are still held back here.
    EXPECT_EQ(held.writes.back(), "(key)");
  }
  EXPECT_EQ(held.transcript(), each.transcript());
  const std::vector<std::string> heldParts = parts(held.writes);
  EXPECT_EQ(heldParts, parts(each.writes));
  // Four markers and the five texts around them.
  EXPECT_EQ(heldParts.size(), 9u);  // clear, pause, read and key wait, and the bytes around them
  // These bytes come from the three calls after the key wait. On the console that holds back they
  // arrive through the destructor.
  EXPECT_EQ(heldParts.back(), "\a\r 12 \n");
  for (const std::string& write : held.writes) {
    // The long text is the one write that may pass the room, and it must then stand alone, with no
    // gathered bytes joined to it.
    if (write != longText) {
      EXPECT_LE(write.size(), 512u);
    }
  }
  // The script makes 350 calls, and the first console gets at least one entry for each. The bound
  // fails if the second console is sent the small calls one by one.
  EXPECT_LT(held.writes.size() * 10, each.writes.size());
}

TEST(Writes, BytesOfAFailedWriteAreNotSentAgain) {
  WriteLog console;
  Dialogue dialogue(console, test::sampleProgram());
  // Reaches the screen before the failure and so has to stay in the transcript.
  dialogue.showMessage("Opening ", "B:SMITH.CRD");
  console.refusing = true;
  // send() sets its count to 0 before it calls the console, so the message is dropped when the
  // write throws.
  EXPECT_EQ(endOf([&] { dialogue.showMessage("WRITING MARRIAGE INFORMATION"); }),
            "Device I/O error");
  // The screen is back, and the report follows alone.
  console.refusing = false;
  dialogue.showReport("Device I/O error");
  // If the count were reset after the write instead, "WRITING MARRIAGE INFORMATION" would stand in
  // front of the report.
  EXPECT_EQ(console.transcript(),
            "Opening B:SMITH.CRD\n\nDevice I/O error\nHit any key to return to system\n");
}

TEST(Finish, EndsALineInProgressThenFinished) {
  ScriptedConsole console("");
  Dialogue dialogue(console, test::sampleProgram());
  // Leaves the line open. The first line end of finish() then closes it and the second gives the
  // empty line; from column 0 there would be two empty lines.
  dialogue.showCounter(3, false);
  dialogue.finish();
  EXPECT_EQ(console.transcript(), "\r 3 \n\nFINISHED\n");
  EXPECT_EQ(console.pauses(), std::vector<int>{2});
}

TEST(ShowReport, TheFrameAndTheWaitForAKey) {
  ScriptedConsole console("");
  Dialogue dialogue(console, test::sampleProgram());
  dialogue.showReport("File not found in opening the card file");
  // The line end in front is sent whatever the column is, so at the left edge it gives an empty
  // line.
  EXPECT_EQ(console.transcript(),
            "\nFile not found in opening the card file\nHit any key to return to system\n");
  // The report waits for a key and reads no line, so the empty input does not end the run here.
  EXPECT_EQ(console.keyWaits(), 1);
  EXPECT_TRUE(console.pauses().empty());
}

TEST(Primitives, BellPauseAndColumnOne) {
  ScriptedConsole console("");
  Dialogue dialogue(console, test::sampleProgram());
  dialogue.beep();
  dialogue.pauseSeconds(3);
  dialogue.columnOne();
  dialogue.setUpScreen();
  // The pause and the clearing of the screen are calls to the console and add no bytes of their
  // own.
  EXPECT_EQ(console.transcript(), "\a\r");
  EXPECT_EQ(console.pauses(), std::vector<int>{3});
  EXPECT_EQ(console.screenClears(), 1);
  // The addresses are compared: the dialogue refers to the caller's program and keeps no copy.
  EXPECT_EQ(&dialogue.program(), &test::sampleProgram());
}

}  // namespace
}  // namespace gedconv
