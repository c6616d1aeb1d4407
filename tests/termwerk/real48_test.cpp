// Tests of the 6-byte real: byte layout, rounding to nearest, range limits.
#include "termwerk/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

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

// Against a plain rounding: the mantissa scaled to 40 bits and rounded to an integer in the
// default mode (nearest, ties to even), over random values of the whole range and near ties.
TEST(Real48Test, RoundingMatchesAPlainReference) {
  std::mt19937_64 random(20261224);
  std::uniform_int_distribution<int> exponents(-128, 125);  // 2^126 could round up out of range
  for (int i = 0; i < 200000; ++i) {
    // A 64-bit mantissa, every fourth one at or next to a tie of the 40-bit rounding.
    std::uint64_t mantissa = random() | std::uint64_t{1} << 63;
    if (i % 4 == 0) mantissa = (mantissa & ~((std::uint64_t{1} << 24) - 1)) | ((std::uint64_t{1} << 23) + (i % 3) - 1);
    long double value = std::ldexp(static_cast<long double>(mantissa), exponents(random) - 63);
    if (i % 2 == 1) value = -value;
    int e = 0;
    const long double m = std::frexp(value, &e);
    const long double expected = std::ldexp(std::nearbyint(std::ldexp(m, 40)), e - 40);
    bool overflow = true;
    const Real48 stored = Real48::Round(value, overflow);
    ASSERT_FALSE(overflow) << static_cast<double>(value);
    ASSERT_EQ(stored.Value(), expected) << static_cast<double>(value);
    ASSERT_EQ(Real48::FromBytes(stored.Bytes()), stored);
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
