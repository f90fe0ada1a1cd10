#include "common/dialogue.h"

#include <string_view>
#include <utility>

#include "base/run_end.h"
#include "common/screen_number.h"
#include "common/text.h"

namespace gedconv {

namespace {

constexpr std::string_view kBell = "\a";
constexpr int64_t kZoneWidth = 14;
constexpr std::string_view kZoneBlanks = "              ";
// put(ZoneStep) cuts its blanks from this text, up to a whole zone at once; a shorter text would
// print fewer blanks than the column is moved by.
static_assert(kZoneBlanks.size() == kZoneWidth);

constexpr std::string_view kContinuePrompt = "Do you want to continue?  Y or N ";
constexpr std::string_view kCardFileLine = "What is the name of the file to read?  ";
constexpr std::string_view kCardFilePrompt = "                  Example B:SMITH.CRD   ";
constexpr std::string_view kGedcomRefusal = "Please end the name with .GED";
constexpr std::string_view kGedcomEnding = ".GED";
constexpr std::string_view kRedo = "Redo from start";
constexpr std::string_view kFinished = "FINISHED";
constexpr std::string_view kHitAnyKey = "Hit any key to return to system";

bool isLeadingSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The answer in a typed line, or nullopt when the line must be typed again
// because something other than the line end follows the answer.
std::optional<std::string> normalisedAnswer(std::string_view line) {
  size_t start = 0;
  while (start < line.size() && isLeadingSpace(line[start])) ++start;
  std::string_view rest = line.substr(start);

  if (!rest.empty() && rest.front() == '"') {
    size_t close = rest.find('"', 1);
    // A quote that is never closed takes the rest of the line, commas and trailing blanks
    // included.
    if (close == std::string_view::npos) return std::string(rest.substr(1));
    // Even one blank after the closing quote refuses the line.
    if (close + 1 != rest.size()) return std::nullopt;
    return std::string(rest.substr(1, close - 1));
  }
  // Only a quote at the start protects a comma, so A"B,C" is refused too.
  size_t comma = rest.find(',');
  if (comma != std::string_view::npos) return std::nullopt;
  return std::string(trimmed(rest));
}

char upperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool endsInGed(std::string_view name) {
  std::string_view tail =
      name.size() > kGedcomEnding.size() ? name.substr(name.size() - kGedcomEnding.size()) : name;
  std::string upper;
  for (char c : tail) upper += upperCase(c);
  return upper == kGedcomEnding;
}

}  // namespace

Dialogue::Dialogue(Console& console, const ProgramDescription& program)
    : console_(console), consoleHoldsBack_(console.holdsBackWrites()), program_(program) {}

Dialogue::~Dialogue() {
  // A destructor that lets an exception out ends the process, so the RunEnd of a failed last write
  // has to stop here.
  try {
    send();
  } catch (const RunEnd&) {
    // The screen is gone; nothing is left to tell it.
  }
}

void Dialogue::setUpScreen() {
  // Sent before the clear, or held-back text from before it would appear on the new screen.
  send();
  console_.clearScreen();
  column_ = 0;
}

void Dialogue::showBanner() {
  for (const BannerStep& step : program_.banner) {
    if (step.pause > 0) {
      pauseSeconds(step.pause);
    } else {
      showMessage(step.line);
    }
  }
}

std::string Dialogue::askLine(std::string_view prompt) {
  for (;;) {
    // There is no endCall() here: readAnswerLine() sends the prompt just before it reads.
    put(prompt, true);
    std::string line = readAnswerLine();
    if (std::optional<std::string> answer = normalisedAnswer(line)) return *answer;
    lineEnd();
    showMessage(kRedo);
  }
}

void Dialogue::waitForEnter(std::string_view prompt) {
  put(prompt, true);
  readAnswerLine();
}

void Dialogue::askContinue() {
  for (;;) {
    std::string answer = askLine(kContinuePrompt);
    if (answer == "Y" || answer == "y") {
      lineEnd();
      return;
    }
    // Leaves by ending the run; any other answer falls through to the prompt again, without "Redo
    // from start".
    if (answer == "N" || answer == "n") endRunQuietly(0);
  }
}

std::string Dialogue::askCardFileName() {
  showMessage(kCardFileLine);
  std::string name = askLine(kCardFilePrompt);
  if (program_.cardFileLetterIsDrive && name.size() == 1) name += ':';
  return name;
}

std::string Dialogue::askSourceDrive() {
  std::string drive = askLine(program_.drivePrompt);
  if (drive.size() == 1) drive += ':';
  drive = std::string(trimmed(drive));
  if (drive.size() > 2 && drive.back() != '\\') drive += '\\';
  return drive;
}

std::string Dialogue::askGedcomFileName() {
  const GedcomQuestion& question = program_.gedcomQuestion;
  for (int i = 0; i < question.emptyLinesBefore; ++i) lineEnd();
  for (;;) {
    showMessage(question.line);
    std::string name = askLine(question.prompt);
    if (name.empty()) {
      beep();
      continue;
    }
    if (!endsInGed(name)) {
      beep();
      showMessage(kGedcomRefusal);
      pauseSeconds(1);
      continue;
    }
    return name;
  }
}

void Dialogue::showCounter(int64_t n, bool withLineEnd) {
  // The carriage return goes out in the same write as the number, so the new count replaces the
  // old one in a single step.
  putColumnOne();
  put(n, true);
  if (withLineEnd) putLineEnd();
  endCall();
}

void Dialogue::lineEnd() {
  putLineEnd();
  endCall();
}

void Dialogue::columnOne() {
  putColumnOne();
  endCall();
}

void Dialogue::pauseSeconds(int seconds) {
  send();
  console_.pause(seconds);
}

void Dialogue::beep() {
  put(kBell, true);
  endCall();
}

void Dialogue::finish() {
  lineEnd();
  lineEnd();
  showMessage(kFinished);
  pauseSeconds(2);
}

void Dialogue::showReport(std::string_view text) {
  lineEnd();
  showMessage(text);
  showMessage(kHitAnyKey);
  // showMessage() leaves its bytes unsent when the console holds back, and the user must see the
  // report before the wait.
  send();
  console_.waitForKey();
}

int64_t Dialogue::columnAfter(int64_t column, std::string_view text) {
  // A line end or a carriage return puts the column back to 0 and a bell
  // does not move it. All three are below 14, so the other bytes, nearly
  // all of them, take one comparison.
  for (char c : text) {
    // The cast lets bytes from 128 on take this short way where char is signed; they would count
    // as one column in the last branch too.
    if (static_cast<unsigned char>(c) > '\r') {
      ++column;
    } else if (c == '\n' || c == '\r') {
      column = 0;
    } else if (c != '\a') {
      ++column;
    }
  }
  return column;
}

void Dialogue::put(int64_t n, bool) {
  // The number is written straight into the buffer, so room for the longest one must be there
  // beforehand.
  if (kGatherRoom - gatheredSize_ < kScreenNumberMax) send();
  char* number = gathered_ + gatheredSize_;
  size_t size = static_cast<size_t>(writeScreenNumber(n, number) - number);
  gatheredSize_ += size;
  // A number holds no byte that moves the column otherwise.
  column_ += static_cast<int64_t>(size);
}

void Dialogue::put(ZoneStep, bool) {
  // From column 7 this gives 7 blanks and from column 14 a full 14, so it is never 0.
  int64_t blanks = kZoneWidth - column_ % kZoneWidth;
  add(kZoneBlanks.substr(0, static_cast<size_t>(blanks)));
  column_ += blanks;
}

void Dialogue::addBeyondRoom(std::string_view text) {
  // What was gathered earlier goes first, to keep the order. A text shorter than the room then
  // starts a new gathering, and a longer one goes to the console directly.
  send();
  if (text.size() < kGatherRoom) {
    add(text);
  } else {
    console_.write(text);
  }
}

void Dialogue::send() {
  if (gatheredSize_ == 0) return;
  // Counted out first, so that after a failed write the bytes are not sent
  // again by a report shown after the failure.
  size_t size = std::exchange(gatheredSize_, 0);
  console_.write(std::string_view(gathered_, size));
}

std::string Dialogue::readAnswerLine() {
  // The user must see the prompt, and anything held back before it, before typing.
  send();
  std::optional<std::string> line = console_.readLine();
  // Whatever was typed, the cursor now stands at the start of the next line.
  column_ = 0;
  if (!line) fail(Failure::kInputPastEnd);
  return *line;
}

}  // namespace gedconv
