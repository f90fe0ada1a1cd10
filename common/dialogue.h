// The console dialogue shared by the three programs: banner, questions with
// their answer rules, counters and messages, in exact screen texts. Tracks
// the screen column for the print zones. Each call reaches the console in
// one write (a call of more than 512 bytes in a few), so that a terminal
// shows a counter or a message whole. A console that holds back what it is
// given anyway (a screen that is not a terminal) gets the calls' bytes in
// writes of up to 512 bytes instead, each before it reads, pauses, waits or
// clears the screen, and the last as the dialogue ends.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/program_description.h"
#include "platform/console.h"

namespace gedconv {

// A zone step inside showMessage: blanks up to the next multiple of 14
// columns (0-based, counted from the left edge); at least one blank, so a
// text that ends on a zone border is followed by a full zone.
struct ZoneStep {};
inline constexpr ZoneStep kZoneStep{};

class Dialogue {
 public:
  // `console` and `program` must outlive the dialogue.
  Dialogue(Console& console, const ProgramDescription& program);
  // Sends what is still held back; a console that fails then is let be.
  ~Dialogue();
  Dialogue(const Dialogue&) = delete;
  Dialogue& operator=(const Dialogue&) = delete;

  const ProgramDescription& program() const { return program_; }

  // Light grey on black and a cleared screen; the cursor at the top left.
  void setUpScreen();
  // The program's banner lines with their pauses.
  void showBanner();
  // Prints the prompt, reads one line and returns the normalised answer:
  // leading blanks, tabs and line feeds skipped; a quoted answer up to its
  // closing quote, untrimmed; else up to the line end, trailing blanks
  // removed. An unquoted comma or anything after the closing quote refuses
  // the line: "Redo from start" and the prompt again. Ends the run with
  // "Input past end of file" when input runs out.
  std::string askLine(std::string_view prompt);
  // Prints the prompt and reads one line that is ignored ("push enter ").
  // Ends the run with "Input past end of file" when input runs out.
  void waitForEnter(std::string_view prompt);
  // Returns on "Y"/"y" (after one empty line); ends the run with exit code 0
  // on "N"/"n"; asks again on anything else.
  void askContinue();
  // The card file question; a one-character answer gets ":" where the
  // program takes it for a drive.
  std::string askCardFileName();
  // The program's drive question, normalised ("b" -> "b:", "C:\ARB" ->
  // "C:\ARB\").
  std::string askSourceDrive();
  // The program's GEDCOM name question, repeated until the name ends in
  // ".GED" (a-z counted as A-Z); the name is returned as typed.
  std::string askGedcomFileName();

  // Column 1, then the number in screen form; a line end if asked.
  void showCounter(int64_t n, bool withLineEnd);
  // Texts, numbers (screen form) and zone steps, joined, then a line end.
  template <typename... Items>
  void showMessage(const Items&... items) {
    // The line end puts the column back to 0, so the columns of the items
    // are needed only by a zone step among them.
    [[maybe_unused]] constexpr bool kColumnNeeded = (std::is_same_v<Items, ZoneStep> || ...);
    (put(items, kColumnNeeded), ...);
    putLineEnd();
    endCall();
  }
  // The same without the line end.
  template <typename... Items>
  void show(const Items&... items) {
    (put(items, true), ...);
    endCall();
  }
  // The byte 10: the next line, column 0.
  void lineEnd();
  // The byte 13: column 1 of the current line, so the next text overwrites it.
  void columnOne();
  // Waits `seconds`; a key press ends the wait early.
  void pauseSeconds(int seconds);
  // The byte 7; the column does not move.
  void beep();
  // Two line ends, "FINISHED" and a line end, a two-second pause. The caller
  // then returns exit code 0.
  void finish();

  // The fatal or stop report: line end, `text`, line end, "Hit any key to
  // return to system", line end, the wait.
  void showReport(std::string_view text);

 private:
  // Room for the bytes of one call. A call that shows more (a long file
  // name, say) sends them in more than one write as the room fills.
  static constexpr size_t kGatherRoom = 512;

  // The items of a call, added to what it sends. The column is followed
  // through a text only when `columnNeeded`; a number and a zone step
  // always move it, as that costs nothing. Inline with add() and addByte(),
  // since a run shows a few short items per card.
  void put(std::string_view text, bool columnNeeded) {
    add(text);
    if (columnNeeded) column_ = columnAfter(column_, text);
  }
  void put(const std::string& text, bool columnNeeded) {
    put(std::string_view(text), columnNeeded);
  }
  void put(const char* text, bool columnNeeded) { put(std::string_view(text), columnNeeded); }
  void put(int64_t n, bool columnNeeded);
  void put(int32_t n, bool columnNeeded) { put(static_cast<int64_t>(n), columnNeeded); }
  void put(int16_t n, bool columnNeeded) { put(static_cast<int64_t>(n), columnNeeded); }
  void put(ZoneStep, bool columnNeeded);
  void putLineEnd() {
    addByte('\n');
    column_ = 0;
  }
  void putColumnOne() {
    addByte('\r');
    column_ = 0;
  }
  void add(std::string_view text) {
    if (text.size() > kGatherRoom - gatheredSize_) return addBeyondRoom(text);
    std::copy(text.begin(), text.end(), gathered_ + gatheredSize_);
    gatheredSize_ += text.size();
  }
  void addByte(char byte) {
    if (gatheredSize_ == kGatherRoom) send();
    gathered_[gatheredSize_++] = byte;
  }
  void addBeyondRoom(std::string_view text);
  // Ends a public call: what it gathered goes to the console in one write,
  // unless the console holds back what it is given anyway; the bytes then
  // stay here until the room is full or the console is about to read,
  // pause, wait or clear.
  void endCall() {
    if (!consoleHoldsBack_) send();
  }
  // The column after `text` shown from `column`.
  static int64_t columnAfter(int64_t column, std::string_view text);
  // Sends what is gathered, in one write.
  void send();
  std::string readAnswerLine();

  Console& console_;
  const bool consoleHoldsBack_;
  const ProgramDescription& program_;
  int64_t column_ = 0;
  // The bytes of the call in progress. Every public call gathers its texts
  // here and sends them as it ends, so that a counter or a message costs
  // one console write rather than one per item. Empty between calls, but
  // for a console that holds back: then the bytes of the calls since the
  // last write.
  char gathered_[kGatherRoom];
  size_t gatheredSize_ = 0;
};

}  // namespace gedconv
