#include "cardconv/notes.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "cardconv/card_layout.h"
#include "common/text.h"

namespace gedconv {

namespace cl = card_layout;

NoteGatherer::NoteGatherer(GedcomWriter& writer) : writer_(writer) {}

namespace {

constexpr uint64_t kEveryByte = ~uint64_t{0} / 255;  // 0x0101...01
constexpr uint64_t kTopBits = kEveryByte * 128;
constexpr size_t kPieceWidth = cl::kNoteLineWidth;

// The eight bytes from `at` on, the first in the lowest bits.
uint64_t loadWord(const uint8_t* at) {
  uint64_t word;
  std::memcpy(&word, at, 8);
  if constexpr (std::endian::native != std::endian::little) {
    word = 0;
    for (int i = 7; i >= 0; --i) word = word << 8 | at[i];
  }
  return word;
}

// The top bit of each byte of `word` that is note text (20 and up). Exact
// for every byte: the low seven bits plus 128 - 20 reach the top bit just
// when they are 20 or more, and never carry into the next byte.
uint64_t textBytes(uint64_t word) {
  static_assert(cl::kFirstNoteTextByte <= 128);
  return (((word & ~kTopBits) + kEveryByte * (128 - cl::kFirstNoteTextByte)) | word) & kTopBits;
}

// The top bit of each byte of `word` that is a line end, exactly as above.
uint64_t lineEndBytes(uint64_t word) {
  const uint64_t x = word ^ (kEveryByte * cl::kNoteLineEnd);
  return ~(((x & ~kTopBits) + ~kTopBits) | x) & kTopBits;
}

// How many of the bytes from `at` on are note text before the first that is
// not, counting at most `most` of them (at + most <= end). Eight bytes at a
// time, then one by one; a word looked at may reach beyond `most`, never
// beyond `end`. With a place to copy to, each word looked at is copied
// there as it is looked at, so the place needs room for `most` + 7 bytes;
// the bytes after the run that it gets are not text.
template <bool kCopy>
size_t textRun(const uint8_t* at, const uint8_t* end, size_t most, char* to) {
  size_t run = 0;
  for (; run < most && end - (at + run) >= 8; run += 8) {
    if constexpr (kCopy) std::memcpy(to + run, at + run, 8);
    const uint64_t text = textBytes(loadWord(at + run));
    if (text != kTopBits) {
      return std::min(most, run + static_cast<size_t>(std::countr_zero(~text & kTopBits) / 8));
    }
  }
  while (run < most && at[run] >= cl::kFirstNoteTextByte) {
    if constexpr (kCopy) to[run] = static_cast<char>(at[run]);
    ++run;
  }
  return std::min(run, most);
}

// How many of the bytes from `at` on, up to `end`, are dropped (neither
// text nor a line end) before the first that is not, looked at as
// textRun() does.
size_t droppedRun(const uint8_t* at, const uint8_t* end) {
  size_t run = 0;
  for (; end - (at + run) >= 8; run += 8) {
    const uint64_t word = loadWord(at + run);
    const uint64_t kept = textBytes(word) | lineEndBytes(word);
    if (kept != 0) return run + static_cast<size_t>(std::countr_zero(kept) / 8);
  }
  while (at + run < end && at[run] < cl::kFirstNoteTextByte && at[run] != cl::kNoteLineEnd) ++run;
  return run;
}

// What a NOTE line holds of a piece: the piece without its trailing
// blanks. Most pieces end in text: only one that ends in a blank has
// blanks to lose.
std::string_view lineText(std::string_view piece) {
  return !piece.empty() && piece.back() == ' ' ? trimmed(piece) : piece;
}

}  // namespace

void NoteGatherer::addBytes(std::span<const uint8_t> bytes) {
  const uint8_t* at = bytes.data();
  const uint8_t* const end = at + bytes.size();
  while (at < end) {
    // The text from here on, as far as the piece has room for it (always
    // at least one byte: a full piece has ended at once).
    const size_t room = kPieceWidth - noteLength_;
    const size_t most = std::min(room, static_cast<size_t>(end - at));
    // A piece that starts here with text is copied into its NOTE line as it
    // is looked at, where the writer has room for it; text holds no line
    // break.
    char* const value = noteLength_ == 0 && *at >= cl::kFirstNoteTextByte
                            ? writer_.startValueLine(1, "NOTE", kPieceWidth + 7)
                            : nullptr;
    const size_t run = value != nullptr ? textRun<true>(at, end, most, value)
                                        : textRun<false>(at, end, most, nullptr);
    const uint8_t* const after = at + run;
    if (run == room || (after < end && *after == cl::kNoteLineEnd)) {
      // The piece ends, full or at a line end. One that lies whole in the
      // bytes given, as most do, is written from its line or from the bytes,
      // without a copy of its own.
      if (value != nullptr) {
        const std::string_view piece = lineText(std::string_view(value, run));
        if (!piece.empty()) writer_.endValueLine(value + piece.size());
      } else if (noteLength_ == 0) {
        writePiece(std::string_view(reinterpret_cast<const char*>(at), run));
      } else {
        std::memcpy(noteLine_.data() + noteLength_, at, run);
        noteLength_ += run;
        flushNoteLine();
      }
      at = run == room ? after : after + 1;
      continue;
    }
    // The text joins the piece (a line begun for it is given up, and
    // nothing of it is written out); a dropped byte after it, and the
    // dropped bytes after that, are passed over.
    if (run > 0) {
      std::memcpy(noteLine_.data() + noteLength_, at, run);
      noteLength_ += run;
    }
    at = after < end ? after + droppedRun(after, end) : end;
  }
}

void NoteGatherer::writePiece(std::string_view piece) {
  piece = lineText(piece);
  if (!piece.empty()) writer_.valueLine(1, "NOTE", piece);
}

void NoteGatherer::flushNoteLine() {
  writePiece(std::string_view(noteLine_.data(), noteLength_));
  noteLength_ = 0;
}

void NoteGatherer::addCardNotes(CardFile& cards, int64_t n, int64_t k) {
  if (k >= cards.cardSize()) return;
  const auto size = static_cast<size_t>(cards.cardSize() - k);
  if (spare_.size() < size) spare_.resize(size);
  addBytes(cards.look(n, k, std::span<uint8_t>(spare_.data(), size)));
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

  // A chain that comes back to a card already read would never end. Most
  // start cards have no chain, and nothing to keep track of.
  if (firstContinuation != 0) {
    visit(n);
    for (int16_t card = firstContinuation; card != 0 && visit(card);) {
      int16_t next = cards.number(card, cl::kNextContinuation);
      addCardNotes(cards, card, cl::kContinuationNotes);
      card = next;
    }
    for (uint16_t bit : visitedList_) visited_[bit] = false;
    visitedList_.clear();
  }
  flushNoteLine();
}

}  // namespace gedconv
