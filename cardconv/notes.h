// The NOTE lines of a person: the note text of the start card and of its
// continuation cards, cut into pieces at line feeds and at 78 bytes.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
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
  void addByte(uint8_t b);
  // Writes "1 NOTE " and the piece without its trailing blanks, unless that
  // is empty; the piece starts again empty.
  void flushNoteLine();

 private:
  bool visit(int64_t card);

  GedcomWriter& writer_;
  std::string noteLine_;
  // Card numbers are 16-bit: one bit for each, cleared after each person.
  std::bitset<65536> visited_;
  std::vector<uint16_t> visitedList_;
};

}  // namespace gedconv
