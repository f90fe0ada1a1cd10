#include "cardconv/notes.h"

#include "cardconv/card_layout.h"
#include "common/text.h"

namespace gedconv {

namespace cl = card_layout;

NoteGatherer::NoteGatherer(GedcomWriter& writer) : writer_(writer) {}

void NoteGatherer::addByte(uint8_t b) {
  if (b == cl::kNoteLineEnd) {
    flushNoteLine();
  } else if (b >= cl::kFirstNoteTextByte) {
    noteLine_ += static_cast<char>(b);
    if (noteLine_.size() == static_cast<size_t>(cl::kNoteLineWidth)) flushNoteLine();
  }
}

void NoteGatherer::flushNoteLine() {
  std::string_view piece = trimmed(noteLine_);
  if (!piece.empty()) writer_.valueLine(1, "NOTE", piece);
  noteLine_.clear();
}

bool NoteGatherer::visit(int64_t card) {
  if (card < INT16_MIN || card > INT16_MAX) return true;
  auto bit = static_cast<uint16_t>(card);
  if (visited_[bit]) return false;
  visited_[bit] = true;
  visitedList_.push_back(bit);
  return true;
}

void NoteGatherer::gatherNotes(CardFile& cards, int64_t n, int noteStart,
                               int16_t firstContinuation) {
  noteLine_.clear();
  for (int64_t k = noteStart; k < cards.cardSize(); ++k) addByte(cards.byte(n, k));

  // A chain that comes back to a card already read would never end.
  visit(n);
  for (int16_t card = firstContinuation; card != 0 && visit(card);) {
    int16_t next = cards.number(card, cl::kNextContinuation);
    for (int64_t k = cl::kContinuationNotes; k < cards.cardSize(); ++k) {
      addByte(cards.byte(card, k));
    }
    card = next;
  }
  flushNoteLine();

  for (uint16_t bit : visitedList_) visited_[bit] = false;
  visitedList_.clear();
}

}  // namespace gedconv
