#include "cardconv/notes.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Whether all eight bytes of `word` are dropped: neither text nor a line end.
bool isDroppedWord(uint64_t word) { return (textBytes(word) | lineEndBytes(word)) == 0; }

}  // namespace

void NoteGatherer::addBytes(std::span<const uint8_t> bytes) {
  // The length is kept in a local while the bytes are taken, so that it
  // does not go through memory for each word.
  char* const line = noteLine_.data();
  size_t length = noteLength_;
  auto endPiece = [&] {
    noteLength_ = length;
    flushNoteLine();
    length = 0;
  };
  const uint8_t* at = bytes.data();
  const uint8_t* const end = at + bytes.size();
  // Eight bytes at a time: a run of text at the front of a word is taken
  // at once, up to the end of the piece (which has room for a whole word
  // past its last byte), and a word of dropped bytes is passed over; a line
  // end or a dropped byte before text is taken alone.
  while (end - at >= 8) {
#if defined(__SSE2__)
    // Sixteen bytes of text at a time where the processor has the
    // instructions for it, while the piece has room for them (a byte is
    // text when its maximum with the first text byte is itself).
    const __m128i firstText = _mm_set1_epi8(static_cast<char>(cl::kFirstNoteTextByte));
    for (size_t blocks = std::min(static_cast<size_t>(end - at), kPieceWidth - length) / 16;
         blocks > 0; --blocks) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(block, firstText), block)) != 0xFFFF) break;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(line + length), block);
      length += 16;
      at += 16;
    }
#endif
    // Whole words of text while the piece has room for them: the common case.
    for (size_t words = std::min(static_cast<size_t>(end - at), kPieceWidth - length) / 8;
         words > 0 && textBytes(loadWord(at)) == kTopBits; --words) {
      std::memcpy(line + length, at, 8);
      length += 8;
      at += 8;
    }
    // Whole words can fill the piece exactly: it ends at once, before any
    // byte that follows is looked at.
    if (length == kPieceWidth) endPiece();
    if (end - at < 8) break;
    const uint64_t word = loadWord(at);
    const uint64_t text = textBytes(word);
    if (text == 0 && lineEndBytes(word) == 0) {
      // Whole words of dropped bytes, as the unused end of a card holds.
      do {
        at += 8;
      } while (end - at >= 8 && isDroppedWord(loadWord(at)));
      continue;
    }
    const auto run = static_cast<size_t>(std::countr_zero(~text & kTopBits) / 8);
    if (run == 0) {
      if (*at++ == cl::kNoteLineEnd) endPiece();
      continue;
    }
    const size_t take = std::min(run, kPieceWidth - length);
    std::memcpy(line + length, at, 8);
    length += take;
    at += take;
    if (length == kPieceWidth) endPiece();
  }
  // The last bytes one at a time.
  for (; at < end; ++at) {
    if (*at >= cl::kFirstNoteTextByte) {
      line[length++] = static_cast<char>(*at);
      if (length == kPieceWidth) endPiece();
    } else if (*at == cl::kNoteLineEnd) {
      endPiece();
    }
  }
  noteLength_ = length;
}

void NoteGatherer::flushNoteLine() {
  std::string_view piece(noteLine_.data(), noteLength_);
  // Most pieces end in text: only one that ends in a blank has blanks to lose.
  if (!piece.empty() && piece.back() == ' ') piece = trimmed(piece);
  if (!piece.empty()) writer_.valueLine(1, "NOTE", piece);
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
