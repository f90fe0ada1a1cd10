// The numbers of the Arbolix record files: 4-byte reals in Microsoft's MBF
// single-precision form, and their rounding to 16-bit integers.
#pragma once

#include <cstdint>
#include <span>

namespace gedconv {

// The value of the MBF real in the first four bytes of `field` (byte 3 the
// exponent with bias 129, bytes 0-2 the mantissa little-endian with the sign
// in bit 7 of byte 2). An exponent of 0, 1 or 2 gives 0. `field` must hold
// at least four bytes.
double arbolixNumber(std::span<const uint8_t> field);

// arbolixNumber(field) > 0, from the bits alone: an exponent of 3 or more
// gives a magnitude above 0, and the sign bit tells the rest.
inline bool isArbolixPositive(std::span<const uint8_t> field) {
  return field[3] > 2 && (field[2] & 0x80) == 0;
}

// `value` rounded to the nearest whole number, an exact half going to the
// even neighbour. Ends the run with "Overflow" when the result lies outside
// -32768..32767.
int16_t roundedInteger(double value);

// roundedInteger(arbolixNumber(field)), worked out in whole numbers: a
// person or marriage number.
int16_t arbolixInteger(std::span<const uint8_t> field);

}  // namespace gedconv
