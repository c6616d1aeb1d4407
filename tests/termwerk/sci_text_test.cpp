// Tests of SciText: digits, half-up rounding on the exact value, carries, the three widths.
#include "termwerk/sci_text.h"

#include <gtest/gtest.h>

#include "termwerk/real48.h"

namespace termwerk {
namespace {

TEST(SciTextTest, FormsOfTheWidthsInUse) {
  struct Case {
    long double value;
    int width;
    const char* text;
  };
  const Case cases[] = {
      {1.5L, 14, " 1.50000E+0000"},
      {2.25L, 14, " 2.25000E+0000"},
      {-0.001L, 14, "-1.00000E-0003"},
      {-456.789L, 14, "-4.56789E+0002"},
      {-2.345678e-3L, 14, "-2.34568E-0003"},
      {0.0L, 14, " 0.00000E+0000"},
      {1e-3L, 8, " 1.0E-0003"},
      {1.0L / 999, 8, " 1.0E-0003"},
      {0.0L, 8, " 0.0E+0000"},
      {1.5L, 12, " 1.500E+0000"},
      {1e-38L, 14, " 1.00000E-0038"},
      {1.7e38L, 14, " 1.70000E+0038"},
      {Real48::FromFitting(0.1L).Value(), 23, " 1.00000000000023E-0001"},
      {Real48::FromFitting(0.3L).Value(), 14, " 3.00000E-0001"},
      {-Real48::FromFitting(0.9L).Value(), 23, "-8.99999999999636E-0001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SciText(c.value, c.width), c.text);
  }
}

TEST(SciTextTest, ExactHalvesRoundUpAndCarryIntoTheExponent) {
  struct Case {
    long double value;
    int width;
    const char* text;
  };
  // These values are exact in binary, so the dropped part is exactly one half.
  const Case cases[] = {
      {0.125L, 8, " 1.3E-0001"},
      {123456.5L, 14, " 1.23457E+0005"},
      {-123456.5L, 14, "-1.23457E+0005"},
      {999999.5L, 14, " 1.00000E+0006"},
      {9.5L, 8, " 9.5E+0000"},
      {99.5L, 8, " 1.0E+0002"},
      {0.0625L, 8, " 6.3E-0002"},
      {123456.49999L, 14, " 1.23456E+0005"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SciText(c.value, c.width), c.text);
  }
}

}  // namespace
}  // namespace termwerk
