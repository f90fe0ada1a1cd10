#include "arbged/arbolix_number.h"

#include <gtest/gtest.h>

#include <string>

#include "arbged/testing/arbolix_encoder.h"
#include "platform/testing/end_of.h"

namespace gedconv {
namespace {

using test::endOf;

std::span<const uint8_t> asBytes(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

TEST(ArbolixNumber, DecodesMbfReals) {
  struct Case {
    const char* label;
    std::string bytes;
    double value;
  };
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
    EXPECT_EQ(arbolixNumber(asBytes(mbfBytes(value))),
              static_cast<double>(static_cast<float>(value)));
  }
  EXPECT_EQ(mbfBytes(1000.0), std::string("\x00\x00\x7A\x8A", 4));
  EXPECT_EQ(mbfBytes(-1.0), std::string("\x00\x00\x80\x81", 4));
  EXPECT_EQ(mbfBytes(0.0), std::string(4, '\0'));
}

TEST(ArbolixInteger, RoundsHalvesToEven) {
  struct Case {
    double value;
    int16_t rounded;
  };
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
  for (double value : {32767.5, 32768.0, -32768.6, -32769.0, 1e30, -1e30}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(endOf([&] { roundedInteger(value); }), "Overflow");
  }
  EXPECT_EQ(endOf([] { arbolixInteger(asBytes(std::string("\xFF\xFF\x7F\xFF", 4))); }), "Overflow");
}

}  // namespace
}  // namespace gedconv
