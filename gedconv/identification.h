// What an old genealogy file or file set is, as told from the bytes the
// converters read: the format, the people it holds and the evidence, in
// words a genealogist understands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gedconv {

// The formats the converters read, and the two answers for anything else:
// kAmbiguous when the bytes fit more than one format equally, kUnknown when
// they fit none.
enum class SourceFormat { kStirpex, kCognata, kArbolix, kUnknown, kAmbiguous };

// "stirpex", "cognata", "arbolix", "unknown" or "ambiguous".
std::string_view formatName(SourceFormat format);

// The four files of an Arbolix set, as found in its folder (their case as
// the folder has it).
struct ArbolixSetFiles {
  std::string persfile;
  std::string marrfile;
  std::string mindex;
  std::string pcindex;
};

// Where a card file's cards lie, as its program reads them.
struct CardGeometry {
  int cardSize = 0;
  // 0-based file offset where the cards begin: Stirpex the header's start
  // offset (the people count, then card 0), Cognata 610 (card 0).
  int64_t cardsStart = 0;
  int64_t cards = 0;        // cards 1.. that begin inside the file
  int structureOffset = 0;  // Stirpex: the shift of the marriage area
  int peopleCount = 0;      // Stirpex: the number of people the header states
};

struct Identification {
  // The file, or for an Arbolix set its folder.
  std::string path;
  SourceFormat format = SourceFormat::kUnknown;
  // How many people and families the file holds, where the bytes looked at
  // tell it.
  std::optional<int64_t> persons;
  std::optional<int64_t> families;
  // The evidence, in one sentence: "the header states cards of 512 bytes
  // from 1024, 16 people; marriage area at offset 0; ...".
  std::string reason;
  // What it is, in a few words: "a Stirpex card file: 16 people, cards of
  // 512 bytes".
  std::string summary;
  // A Stirpex or Cognata card file: its geometry.
  std::optional<CardGeometry> geometry;
  // An Arbolix set: its four files.
  std::optional<ArbolixSetFiles> set;
};

}  // namespace gedconv
