#include "cardconv/notes.h"

#include <cstring>

#include "cardconv/card_layout.h"
#include "common/text.h"

namespace gedconv {

namespace cl = card_layout;

NoteGatherer::NoteGatherer(GedcomWriter& writer) : writer_(writer) {}

static_assert(cl::kNoteLineWidth == 78, "the piece buffer holds one full piece");

namespace {

constexpr uint64_t kEveryByte = ~uint64_t{0} / 255;  // 0x0101...01

// Whether one of the eight bytes of `word` is below the first text byte:
// its subtraction borrows into its own top bit, which the byte itself has
// clear. Bytes of 128 and up never count.
bool holdsControlByte(uint64_t word) {
  static_assert(cl::kFirstNoteTextByte <= 128);
  return ((word - kEveryByte * cl::kFirstNoteTextByte) & ~word & (kEveryByte * 128)) != 0;
}

}  // namespace

void NoteGatherer::addBytes(std::span<const uint8_t> bytes) {
  // The length is kept in a local while the bytes are taken, so that it
  // does not go through memory for each byte.
  char* const line = noteLine_.data();
  size_t length = noteLength_;
  const uint8_t* at = bytes.data();
  const uint8_t* const end = at + bytes.size();
  while (at < end) {
    // Runs of text eight bytes at a time while they leave room in the
    // piece: the byte that fills it is taken below, which writes the piece.
    while (end - at >= 8 && length + 8 < noteLine_.size()) {
      uint64_t word;
      std::memcpy(&word, at, 8);
      if (holdsControlByte(word)) break;
      std::memcpy(line + length, at, 8);
      length += 8;
      at += 8;
    }
    if (at == end) break;
    const uint8_t b = *at++;
    if (b >= cl::kFirstNoteTextByte) {
      line[length++] = static_cast<char>(b);
      if (length < noteLine_.size()) continue;
    } else if (b != cl::kNoteLineEnd) {
      continue;
    }
    noteLength_ = length;
    flushNoteLine();
    length = 0;
  }
  noteLength_ = length;
}

void NoteGatherer::flushNoteLine() {
  std::string_view piece = trimmed(std::string_view(noteLine_.data(), noteLength_));
  if (!piece.empty()) writer_.valueLine(1, "NOTE", piece);
  noteLength_ = 0;
}

void NoteGatherer::addCardNotes(CardFile& cards, int64_t n, int64_t k) {
  if (k >= cards.cardSize()) return;
  cardBytes_.resize(static_cast<size_t>(cards.cardSize() - k));
  cards.copy(n, k, cardBytes_);
  addBytes(cardBytes_);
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
  noteLength_ = 0;
  addCardNotes(cards, n, noteStart);

  // A chain that comes back to a card already read would never end.
  visit(n);
  for (int16_t card = firstContinuation; card != 0 && visit(card);) {
    int16_t next = cards.number(card, cl::kNextContinuation);
    addCardNotes(cards, card, cl::kContinuationNotes);
    card = next;
  }
  flushNoteLine();

  for (uint16_t bit : visitedList_) visited_[bit] = false;
  visitedList_.clear();
}

}  // namespace gedconv
