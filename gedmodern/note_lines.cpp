#include "gedmodern/note_lines.h"

#include <string_view>
#include <utility>

#include "gedmodern/pointer_guard.h"

namespace gedconv {

namespace {

// The bytes of the longest lead of the note's lines: "1 NOTE ", "2 CONC ".
size_t leadBytes(int level) { return std::to_string(level + 1).size() + 6; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

NoteJoiner::NoteJoiner(int level, Emit emit)
    : emit_(std::move(emit)),
      level_(level),
      cutter_(leadBytes(level), [this](std::string value) { lineCut(std::move(value)); }) {}

void NoteJoiner::add(const NotePiece& piece) {
  bool newLine = !started_ || !previousFull_;
  if (newLine) {
    if (started_) endTextLine();
    nextKind_ = started_ ? NoteLine::Kind::kCont : NoteLine::Kind::kNote;
    lineChanged_ = false;
    lastByte_ = 0;
  }
  started_ = true;
  previousFull_ = piece.fullWidth;
  std::string& text = scratch_;
  text.clear();
  // "@" at the end of one piece and at the start of the next would be "@@"
  // once joined.
  if (!newLine && lastByte_ == '@' && !piece.text.empty() && piece.text.front() == '@') {
    text += kWordJoiner;
  }
  text += piece.text;
  lineChanged_ = separateAtSigns(text) || lineChanged_;
  if (!piece.text.empty()) lastByte_ = piece.text.back();
  cutter_.add(text, !newLine);
}

int NoteJoiner::finish() {
  endTextLine();
  if (!writing_ && beginsWithAtSign() && looksLikePointer(noteText(held_)) &&
      held_.front().value.find('@') != std::string::npos) {
    guardFirstLine();
  }
  startWriting();
  int guarded = guarded_;
  start(level_);
  return guarded;
}

void NoteJoiner::start(int level) {
  if (level != level_) {
    level_ = level;
    cutter_ =
        LineCutter(leadBytes(level), [this](std::string value) { lineCut(std::move(value)); });
  }
  started_ = false;
  previousFull_ = false;
  lastByte_ = 0;
  nextKind_ = NoteLine::Kind::kNote;
  lineChanged_ = false;
  firstChanged_ = false;
  textLinesEnded_ = 0;
  guarded_ = 0;
  writing_ = false;
  held_.clear();
  heldBytes_ = 0;
}

// True when the first byte of the held lines that is not a blank is "@":
// only then can the note as a whole read as a pointer.
bool NoteJoiner::beginsWithAtSign() const {
  for (const NoteLine& line : held_) {
    for (char c : line.value) {
      if (!isBlank(c)) return c == '@';
    }
  }
  return false;
}

void NoteJoiner::endTextLine() {
  cutter_.finish();
  if (lineChanged_) ++guarded_;
  if (textLinesEnded_++ == 0) firstChanged_ = lineChanged_;
}

void NoteJoiner::lineCut(std::string value) {
  NoteLine line{nextKind_, std::move(value)};
  nextKind_ = NoteLine::Kind::kConc;
  lineChanged_ = guardPointerShape(line.value) || lineChanged_;
  deliver(std::move(line));
}

void NoteJoiner::deliver(NoteLine line) {
  if (writing_) {
    emit_(line);
    return;
  }
  heldBytes_ += line.value.size();
  held_.push_back(std::move(line));
  if (heldBytes_ > kNoteWindowBytes) {
    // The end of the note is not known yet: a first line that begins with
    // "@" might begin a note that ends with one.
    const std::string& first = held_.front().value;
    size_t start = 0;
    while (start < first.size() && isBlank(first[start])) ++start;
    if (start < first.size() && first[start] == '@') guardFirstLine();
    startWriting();
  }
}

// Gramps's first "@" of a note is the first byte of its NOTE line that is
// not a blank.
void NoteJoiner::guardFirstLine() {
  std::string& first = held_.front().value;
  first.insert(first.find('@'), kWordJoiner);
  if (textLinesEnded_ == 0) {
    lineChanged_ = true;  // the first line of text is still being cut
  } else if (!firstChanged_) {
    ++guarded_;
  }
}

void NoteJoiner::startWriting() {
  writing_ = true;
  for (const NoteLine& line : held_) emit_(line);
  held_.clear();
  heldBytes_ = 0;
}

std::vector<NoteLine> joinNotePieces(const std::vector<NotePiece>& pieces, int level,
                                     int* guarded) {
  std::vector<NoteLine> lines;
  NoteJoiner joiner(level, [&](const NoteLine& line) { lines.push_back(line); });
  for (const NotePiece& piece : pieces) joiner.add(piece);
  *guarded += joiner.finish();
  return lines;
}

std::string noteText(const std::vector<NoteLine>& lines) {
  std::string text;
  for (const NoteLine& line : lines) {
    if (line.kind == NoteLine::Kind::kCont) text += '\n';
    text += line.value;
  }
  return text;
}

}  // namespace gedconv
