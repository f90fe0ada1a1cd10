// How many cards the passes over a card file go through, told from the
// file's bytes alone: the cards that begin within the file, by the geometry
// of the header (Stirpex) or the fixed one (Cognata). The card targets use
// it to pass over inputs whose sheer number of cards would make a run slow
// without reaching anything a shorter file does not.
#pragma once

#include <cstdint>
#include <string_view>

#include "cardconv/card_variant.h"

namespace gedconv {

int64_t cardCountOf(const CardVariant& variant, std::string_view file);

}  // namespace gedconv
