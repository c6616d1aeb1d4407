// Tests of the 6-byte real: byte layout, rounding to nearest, range limits.
#include "termwerk/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace termwerk {
namespace {

using Bytes = std::array<std::uint8_t, 6>;

TEST(Real48Test, StoresTheKnownByteLayout) {
  struct Case {
    long double value;
    Bytes bytes;
  };
  const Case cases[] = {
      {0.0L, {0, 0, 0, 0, 0, 0}},
      {1.0L, {0x81, 0, 0, 0, 0, 0}},
      {-1.0L, {0x81, 0, 0, 0, 0, 0x80}},
      {0.5L, {0x80, 0, 0, 0, 0, 0}},
      {3.0L, {0x82, 0, 0, 0, 0, 0x40}},
      {0.1L, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},  // rounded up in the last bit
      {-0.0L, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    bool overflow = true;
    Real48 r = Real48::Round(c.value, overflow);
    EXPECT_FALSE(overflow);
    EXPECT_EQ(r.Bytes(), c.bytes);
    EXPECT_EQ(Real48::FromBytes(c.bytes).Value(), Real48::Round(c.value, overflow).Value());
  }
}

TEST(Real48Test, RoundsToNearestWithTiesToEven) {
  struct Case {
    long double value;
    long double stored;
  };
  const long double ulp = std::ldexp(1.0L, -39);
  const Case cases[] = {
      {1.0L + ulp / 2, 1.0L},                 // tie, even neighbour below
      {1.0L + 3 * ulp / 2, 1.0L + 2 * ulp},   // tie, even neighbour above
      {1.0L + ulp / 2 + ulp / 1024, 1.0L + ulp},
      {2.0L - ulp / 4, 2.0L},                 // the carry raises the exponent
      {std::ldexp(1.0L, -129), 0.0L},         // below the range: zero
      {std::ldexp(1.0L, -128) * (1 - ulp / 8), std::ldexp(1.0L, -128)},
      {Real48::Max, Real48::Max},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    bool overflow = true;
    EXPECT_EQ(Real48::Round(c.value, overflow).Value(), c.stored);
    EXPECT_FALSE(overflow);
  }
}

TEST(Real48Test, ValuesBeyondTheRangeReportOverflow) {
  const long double cases[] = {
      Real48::Max * (1 + std::ldexp(1.0L, -41)),  // rounds up to 2^127
      1e39L,
      -std::exp(100.0L),
      std::numeric_limits<long double>::infinity(),
      std::numeric_limits<long double>::quiet_NaN(),
  };
  for (long double value : cases) {
    SCOPED_TRACE(static_cast<double>(value));
    bool overflow = false;
    Real48 r = Real48::Round(value, overflow);
    EXPECT_TRUE(overflow);
    EXPECT_TRUE(r.IsZero());
  }
}

}  // namespace
}  // namespace termwerk
