// The NOTE lines of a person: the note text of the start card and of its
// continuation cards, cut into pieces at line feeds and at 78 bytes.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "cardconv/card_run.h"

namespace gedconv {

class NoteGatherer {
 public:
  // `writer` must stay open while notes are gathered.
  explicit NoteGatherer(GedcomWriter& writer);

  // Writes the notes of start card n, whose note text begins at card
  // offset `noteStart`, and of the continuation chain from `firstContinuation`
  // on. The chain ends at a link of 0, or, with no message, at a card it
  // has already taken text from (the start card included).
  void gatherNotes(CardFile& cards, int64_t n, int noteStart, int16_t firstContinuation);

  // Takes one note byte: 10 ends the piece, 20 and up are text (a piece is
  // written when it reaches 78 bytes), the others are dropped.
  void addByte(uint8_t b) { addBytes(std::span<const uint8_t>(&b, 1)); }
  // Takes note bytes in order, each as addByte does.
  void addBytes(std::span<const uint8_t> bytes);
  // Writes "1 NOTE " and the piece without its trailing blanks, unless that
  // is empty; the piece starts again empty.
  void flushNoteLine();

 private:
  bool visit(int64_t card);

  // Takes the note bytes of card n from offset k to the card's end.
  void addCardNotes(CardFile& cards, int64_t n, int64_t k);

  GedcomWriter& writer_;
  // Writes `piece` as flushNoteLine() writes the piece gathered.
  void writePiece(std::string_view piece);

  // The piece being gathered across cards and dropped bytes: its bytes so
  // far and their count. A piece that lies whole in the bytes given is
  // written from them instead.
  std::array<char, card_layout::kNoteLineWidth> noteLine_;
  size_t noteLength_ = 0;
  // The note bytes of one card where they cannot be looked at in place
  // (they lie in two blocks of the cache); grown to the largest needed.
  std::vector<uint8_t> spare_;
  // Card numbers are 16-bit: one bit for each, cleared after each person.
  std::bitset<65536> visited_;
  std::vector<uint16_t> visitedList_;
};

}  // namespace gedconv
