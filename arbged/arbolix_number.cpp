#include "arbged/arbolix_number.h"

#include <cmath>

#include "base/run_end.h"

namespace gedconv {

double arbolixNumber(std::span<const uint8_t> field) {
  int exponent = field[3];
  // Exponents 1 and 2 would be tiny values the format does not keep apart
  // from zero.
  if (exponent <= 2) return 0.0;
  uint32_t fraction = (static_cast<uint32_t>(field[2] & 0x7F) << 16) |
                      (static_cast<uint32_t>(field[1]) << 8) | field[0];
  double magnitude =
      std::ldexp(1.0 + std::ldexp(static_cast<double>(fraction), -23), exponent - 129);
  return (field[2] & 0x80) != 0 ? -magnitude : magnitude;
}

int16_t roundedInteger(double value) {
  double whole = std::floor(value);
  double rest = value - whole;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  if (!(whole >= -32768.0 && whole <= 32767.0)) fail(Failure::kOverflow);
  return static_cast<int16_t>(whole);
}

int16_t arbolixInteger(std::span<const uint8_t> field) {
  // In whole numbers, without the real: the value is the 24-bit mantissa
  // (with its leading 1) times 2 to the power exponent - 152, exactly.
  const int exponent = field[3];
  // Below 128 the magnitude is below one half, which rounds to 0 (the
  // exponents 0, 1 and 2 of a zero among them).
  if (exponent < 128) return 0;
  // From 2 to the 16 on, the magnitude is beyond every 16-bit value.
  if (exponent - 129 >= 16) fail(Failure::kOverflow);
  const uint32_t mantissa = 0x800000u | (static_cast<uint32_t>(field[2] & 0x7F) << 16) |
                            (static_cast<uint32_t>(field[1]) << 8) | field[0];
  const int shift = 152 - exponent;  // 8 to 24 here
  // Rounded with halves going to the even neighbour, the same way on both
  // sides of 0: one less than a half is added, and one more when the whole
  // part is odd, so that only a rest of a half or more from an odd whole
  // part, or of more than a half, carries into the whole part.
  const uint32_t whole = mantissa >> shift;
  const uint32_t magnitude = (mantissa + ((1u << (shift - 1)) - 1) + (whole & 1)) >> shift;
  const int32_t value =
      (field[2] & 0x80) != 0 ? -static_cast<int32_t>(magnitude) : static_cast<int32_t>(magnitude);
  if (value < -32768 || value > 32767) fail(Failure::kOverflow);
  return static_cast<int16_t>(value);
}

}  // namespace gedconv
