// Whether a file reads as a Stirpex or a Cognata card file, told from the
// bytes the card converters read: the Stirpex header and its structure
// detection, each program's card geometry, the number each start card
// carries of itself, and the links of the first cards.
#pragma once

#include <string>

#include "gedconv/identification.h"
#include "platform/file_system.h"

namespace gedconv {

// The cards looked at from card 1 on, at most; a file's cards beyond them
// are counted from its length alone.
inline constexpr int kSampledCards = 100;
// A Cognata file of at most this many cards has its people counted, from
// the flag and the number of every card.
inline constexpr int64_t kCountedCognataCards = 1000;

// Identifies `file` as a Stirpex or Cognata card file, or as ambiguous or
// unknown. `path` is only copied into the result. Reads a bounded part of
// the file; a read that fails ends the run as InputFile says.
Identification identifyCardFile(InputFile& file, std::string path);

}  // namespace gedconv
