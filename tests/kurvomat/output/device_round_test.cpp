// The one rounding to device coordinates: halves to even, broken values held in range.
#include "kurvomat/output/device_round.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace kurvomat {
namespace {

TEST(DeviceRoundTest, HalvesGoToTheEvenNeighbourAndBrokenValuesStayInRange) {
  constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double Inf = std::numeric_limits<double>::infinity();
  struct Row {
    double v;
    std::int32_t device;  // plotter units, 32 bits
    std::int16_t pixel;   // screen pixels, 16 bits
  };
  const Row rows[] = {
      {0.5, 0, 0},          {1.5, 2, 2},          {2.5, 2, 2},
      {-0.5, 0, 0},         {-1.5, -2, -2},       {2.4999999, 2, 2},
      {-7.6, -8, -8},       {40000.4, 40000, 32767}, {-40000.6, -40001, -32768},
      {32767.5, 32768, 32767}, {-32768.5, -32768, -32768},
      {3e9, INT32_MAX, 32767}, {-3e9, INT32_MIN, -32768},
      {Inf, INT32_MAX, 32767}, {-Inf, INT32_MIN, -32768}, {NaN, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.v);
    EXPECT_EQ(RoundDevice(row.v), row.device);
    EXPECT_EQ(RoundPixel(row.v), row.pixel);
  }
}

}  // namespace
}  // namespace kurvomat
