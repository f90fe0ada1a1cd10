#include "arbged/arbolix_number.h"

#include <cmath>

#include "platform/run_end.h"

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
  return roundedInteger(arbolixNumber(field));
}

}  // namespace gedconv
