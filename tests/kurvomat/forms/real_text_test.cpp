// Tests of the number texts shown in forms and readouts.
#include "kurvomat/forms/real_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kurvomat {
namespace {

TEST(RealTextTest, FixedInsideOpenRangeScientificOutside) {
  struct Row {
    double v;
    int d;
    const char* text;
  };
  const Row rows[] = {
      {12.5, 6, "12.500000"},
      {-0.002, 6, "-0.002000"},
      {999.5, 6, "999.500000"},
      {999.9994, 3, "999.999"},
      {5, 2, "5.00"},
      {9.99, 2, "9.99"},
      {0.0011, 0, "0"},  // fixed-point with no decimals rounds to a bare digit
      {1234.5, 6, " 1.23450E+0003"},
      {1234.5, 2, " 1.2E+0003"},
      {1000, 6, " 1.00000E+0003"},  // the bounds are not inside the fixed range
      {-1000, 6, "-1.00000E+0003"},
      {0.001, 3, " 1.00E-0003"},
      {0.0005, 2, " 5.0E-0004"},
      {1e-300, 6, " 1.00000E-0300"},
      {0, 0, "0"},
      {0, 6, "0"},
      {-0.0, 6, "0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.v << " d=" << row.d);
    EXPECT_EQ(RealText(row.v, row.d), row.text);
  }
}

TEST(RealTextTest, ScientificHasWidthMinusEightDigitsAndFourExponentDigits) {
  struct Row {
    double v;
    int w;
    const char* text;
  };
  const Row rows[] = {
      {1234.5, 14, " 1.23450E+0003"},
      {123.46, 12, " 1.235E+0002"},
      {-0.5, 14, "-5.00000E-0001"},
      {0, 14, " 0.00000E+0000"},
      {-0.0, 12, " 0.000E+0000"},
      {9.996, 10, " 1.0E+0001"},  // the carry gives digit 1 and the next exponent
      {-9.9999999, 12, "-1.000E+0001"},
      {5, 3, " 5.0E+0000"},  // below 10 the text keeps two digits
      {1.7976931348623157e308, 14, " 1.79769E+0308"},
      {4.9e-324, 10, " 4.9E-0324"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.v << " w=" << row.w);
    EXPECT_EQ(SciRealText(row.v, row.w), row.text);
  }
}

TEST(RealTextTest, NonFiniteValuesGiveShortMarks) {
  EXPECT_EQ(RealText(std::numeric_limits<double>::infinity(), 6), " INF");
  EXPECT_EQ(RealText(-std::numeric_limits<double>::infinity(), 6), "-INF");
  EXPECT_EQ(RealText(std::nan(""), 6), " NAN");
}

TEST(RealTextTest, HugeWidthsAreCutToAStringLength) {
  EXPECT_EQ(SciRealText(1.0, 100000).size(), 255u);
  EXPECT_EQ(RealText(0.5, 100000).size(), 2u + 247u);
}

}  // namespace
}  // namespace kurvomat
