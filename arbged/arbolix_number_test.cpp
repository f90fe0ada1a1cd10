/*
 * Checks the decoding of MBF reals and their rounding to 16-bit integers, against fixed values and
 * against each other. The bytes are written out or come from the encoder mbfBytes. The route
 * through the real, arbolixNumber and then roundedInteger, is the reference for isArbolixPositive
 * and arbolixInteger, which work on the bits alone. Calls that may end the run go through endOf,
 * which gives the ending as text.
 */
#include "arbged/arbolix_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arbged/testing/arbolix_encoder.h"
#include "platform/testing/end_of.h"

namespace gedconv {
namespace {

using test::endOf;

// The span only views the string, which must outlive it; a temporary passed within one expression
// lives long enough.
std::span<const uint8_t> asBytes(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

TEST(ArbolixNumber, DecodesMbfReals) {
  struct Case {
    const char* label;
    std::string bytes;
    double value;
  };
  // The literals carry their length, because a zero byte would otherwise end them early. For
  // 1000.0 the exponent byte 8A is 138, so the power is 138 - 129 = 9; the fraction 7A0000 over 2
  // to the 23 is 0.953125, and 1.953125 times 512 is 1000.
  const Case cases[] = {
      {"1.0", std::string("\x00\x00\x00\x81", 4), 1.0},
      {"128.0", std::string("\x00\x00\x00\x88", 4), 128.0},
      {"1000.0", std::string("\x00\x00\x7A\x8A", 4), 1000.0},
      {"all zero", std::string(4, '\0'), 0.0},
      {"exponent 1 is 0 whatever the mantissa", std::string("\xFF\xFF\xFF\x01", 4), 0.0},
      {"exponent 2 is 0", std::string("\x12\x34\x56\x02", 4), 0.0},
      {"exponent 3 is the smallest value", std::string("\x00\x00\x00\x03", 4), 0x1p-126},
      {"sign bit", std::string("\x00\x00\x80\x81", 4), -1.0},
      {"sign bit with fraction", std::string("\x00\x00\xC0\x82", 4), -3.0},
      {"0.5", std::string("\x00\x00\x00\x80", 4), 0.5},
      {"0.6 keeps its fraction", std::string("\x9A\x99\x19\x80", 4),
       (1.0 + 0x19999A * 0x1p-23) / 2},
      {"fraction low byte", std::string("\x01\x00\x00\x81", 4), 1.0 + 0x1p-23},
      {"fifth byte is not read", std::string("\x00\x00\x00\x81\xFF", 5), 1.0},
      {"largest", std::string("\xFF\xFF\x7F\xFF", 4), 0x1.fffffep126},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(arbolixNumber(asBytes(c.bytes)), c.value);
  }
}

TEST(ArbolixNumber, EncoderWritesWhatTheReaderReads) {
  for (double value : {1.0, -1.0, 0.5, 0.6, 3.0, 1000.0, 4000.0, 32767.0, -32768.0, 1e30}) {
    SCOPED_TRACE(value);
    // Narrowed to float because an MBF real also has 24 mantissa bits: 0.6 comes back as the
    // nearest float, not as the double.
    EXPECT_EQ(arbolixNumber(asBytes(mbfBytes(value))),
              static_cast<double>(static_cast<float>(value)));
  }
  // Fixed bytes as well, since an error made alike by the encoder and the reader would cancel out
  // in the round trip.
  EXPECT_EQ(mbfBytes(1000.0), std::string("\x00\x00\x7A\x8A", 4));
  EXPECT_EQ(mbfBytes(-1.0), std::string("\x00\x00\x80\x81", 4));
  EXPECT_EQ(mbfBytes(0.0), std::string(4, '\0'));
}

TEST(IsArbolixPositive, TellsWhatTheRealTells) {
  // Every exponent with and without the sign bit, over mantissas of no
  // bits, all bits and single bits.
  for (int exponent = 0; exponent <= 255; ++exponent) {
    for (uint32_t mantissa : {0x000000u, 0x7FFFFFu, 0x000001u, 0x400000u, 0x008000u}) {
      for (uint8_t sign : {uint8_t{0}, uint8_t{0x80}}) {
        const uint8_t field[4] = {
            static_cast<uint8_t>(mantissa), static_cast<uint8_t>(mantissa >> 8),
            static_cast<uint8_t>((mantissa >> 16) | sign), static_cast<uint8_t>(exponent)};
        SCOPED_TRACE(std::to_string(exponent) + " " + std::to_string(mantissa) + " " +
                     std::to_string(sign));
        EXPECT_EQ(isArbolixPositive(field), arbolixNumber(field) > 0.0);
      }
    }
  }
  EXPECT_TRUE(isArbolixPositive(asBytes(mbfBytes(1.0))));
  EXPECT_TRUE(isArbolixPositive(asBytes(std::string("\x00\x00\x00\x03", 4))));
  EXPECT_FALSE(isArbolixPositive(asBytes(std::string("\xFF\xFF\x7F\x02", 4))));
  EXPECT_FALSE(isArbolixPositive(asBytes(mbfBytes(-1.0))));
  EXPECT_FALSE(isArbolixPositive(asBytes(mbfBytes(0.0))));
}

TEST(ArbolixInteger, RoundsHalvesToEven) {
  struct Case {
    double value;
    int16_t rounded;
  };
  // -32768.5 still fits: its floor is -32769 with a rest of one half, and as -32769 is odd the
  // result moves up to -32768. By the same rule 2.5 stays at 2.
  const Case cases[] = {
      {0.5, 0},         {1.5, 2},           {2.5, 2},         {-0.5, 0},          {-1.5, -2},
      {-2.5, -2},       {0.6, 1},           {0.4, 0},         {-0.6, -1},         {7.0, 7},
      {32767.0, 32767}, {-32768.0, -32768}, {32767.4, 32767}, {-32768.5, -32768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(roundedInteger(c.value), c.rounded);
  }
  EXPECT_EQ(arbolixInteger(asBytes(mbfBytes(0.6))), 1);
  EXPECT_EQ(arbolixInteger(asBytes(mbfBytes(-3.0))), -3);
}

TEST(ArbolixInteger, ValuesBeyondSixteenBitsOverflow) {
  // 32767.5 is a half above an odd number and goes to 32768; -32768.6 has the floor -32769 and a
  // rest of only 0.4, which does not lift it.
  for (double value : {32767.5, 32768.0, -32768.6, -32769.0, 1e30, -1e30}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(endOf([&] { roundedInteger(value); }), "Overflow");
  }
  // Exponent 255 is refused before the mantissa is shifted; the shift 152 - 255 would be negative.
  EXPECT_EQ(endOf([] { arbolixInteger(asBytes(std::string("\xFF\xFF\x7F\xFF", 4))); }), "Overflow");
}

TEST(ArbolixInteger, GivesWhatRoundingTheRealGives) {
  // Every exponent, the sign both ways, and mantissas at the edges of the
  // rounding: ending in exactly one half, just below and above it, all
  // ones, none.
  std::vector<uint32_t> fractions = {0x000000, 0x000001, 0x7FFFFF, 0x400000, 0x3FFFFF,
                                     0x400001, 0x200000, 0x600000, 0x7FFF80, 0x000080,
                                     0x0000FF, 0x123456, 0x7FFE00, 0x7FFF00, 0x7FFF01};
  // For every place the point can take in the mantissa: a rest of exactly
  // one half, one less and one more, after an even and after an odd whole
  // part.
  for (int shift = 1; shift <= 23; ++shift) {
    const uint32_t half = 1u << (shift - 1);
    for (uint32_t whole : {0u, 1u, 2u, 3u}) {
      // The bits below the point are exactly one half here. With shift 23 the fraction 0x400000
      // under exponent 129 is 1.5, which goes to 2, while one less goes to 1.
      const uint32_t base = (whole << shift) | half;
      for (uint32_t fraction : {base - 1, base, base + 1}) fractions.push_back(fraction & 0x7FFFFF);
    }
  }
  int compared = 0;
  for (int exponent = 0; exponent <= 255; ++exponent) {
    for (uint32_t fraction : fractions) {
      for (uint8_t sign : {0x00, 0x80}) {
        const uint8_t bytes[4] = {
            static_cast<uint8_t>(fraction & 0xFF), static_cast<uint8_t>((fraction >> 8) & 0xFF),
            static_cast<uint8_t>(((fraction >> 16) & 0x7F) | sign), static_cast<uint8_t>(exponent)};
        const std::span<const uint8_t> field(bytes);
        SCOPED_TRACE("exponent " + std::to_string(exponent) + ", fraction " +
                     std::to_string(fraction) + (sign != 0 ? ", negative" : ""));
        int16_t byReal = 0;
        int16_t byWhole = 0;
        const std::string realEnd = endOf([&] { byReal = roundedInteger(arbolixNumber(field)); });
        const std::string wholeEnd = endOf([&] { byWhole = arbolixInteger(field); });
        // An overflow on one route only fails here. When both overflow, both numbers still hold
        // the 0 set in this round, so the next check passes.
        ASSERT_EQ(wholeEnd, realEnd);
        ASSERT_EQ(byWhole, byReal);
        if (realEnd == "completed" && byReal != 0) ++compared;
      }
    }
  }
  EXPECT_GT(compared, 300);  // the comparison covered real numbers, not only zeros
  // The limits themselves, and the first values beyond them.
  EXPECT_EQ(arbolixInteger(asBytes(mbfBytes(32767.0))), 32767);
  EXPECT_EQ(arbolixInteger(asBytes(mbfBytes(-32768.0))), -32768);
  // The magnitude has mantissa 0x800080 and shift 8; its whole part 0x8000 is even, so the half is
  // dropped, and 32768 fits once the minus sign is applied.
  EXPECT_EQ(arbolixInteger(asBytes(mbfBytes(-32768.5))), -32768);
  EXPECT_EQ(endOf([] { arbolixInteger(asBytes(mbfBytes(32767.5))); }), "Overflow");
  EXPECT_EQ(endOf([] { arbolixInteger(asBytes(mbfBytes(-32769.0))); }), "Overflow");
  EXPECT_EQ(arbolixInteger(asBytes(mbfBytes(2.5))), 2);
  EXPECT_EQ(arbolixInteger(asBytes(mbfBytes(-1.5))), -2);
}

}  // namespace
}  // namespace gedconv
