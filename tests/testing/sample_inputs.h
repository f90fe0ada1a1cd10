// Inputs for the system tests, laid out by the test encoders: card files and
// Arbolix sets of many persons, large enough that the GEDCOM file outgrows
// the output buffer and the screen outgrows a pipe.
#pragma once

#include <string>

#include "arbged/testing/arbolix_encoder.h"

namespace gedconv::test {

// A card file (Stirpex when `stirpex`, else Cognata) of `couples` married
// couples, each with a note, then `singles` unmarried persons: cards
// 1 .. 2 * couples + singles.
std::string cardFileOf(bool stirpex, int couples, int singles);

// An Arbolix set of `couples` married couples with one child each.
ArbolixFiles arbolixSetOf(int couples);

}  // namespace gedconv::test
