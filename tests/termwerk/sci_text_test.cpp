// Tests of SciText: digits, half-up rounding on the exact value, carries, the three widths.
#include "termwerk/sci_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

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

// Reference: the C library's exact digits, far more than needed, rounded half up by hand.
std::string Reference(long double value, int width) {
  const int digits = width >= 10 ? width - 8 : 2;
  char text[200];
  std::snprintf(text, sizeof text, "%.*Le", digits + 60, std::fabs(value));
  std::string mantissa;
  for (const char* p = text; *p != 'e'; ++p) {
    if (*p != '.') mantissa += *p;
  }
  int exponent = std::atoi(std::strchr(text, 'e') + 1);
  std::string shown = mantissa.substr(0, static_cast<std::size_t>(digits));
  if (mantissa[static_cast<std::size_t>(digits)] >= '5') {
    int i = digits - 1;
    while (i >= 0 && shown[static_cast<std::size_t>(i)] == '9') shown[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      shown.pop_back();
      shown.insert(shown.begin(), '1');
      ++exponent;
    } else {
      ++shown[static_cast<std::size_t>(i)];
    }
  }
  // Appended piece by piece: g++ 12 warns wrongly about "." + string here.
  std::string result(1, value < 0 ? '-' : ' ');
  result += shown[0];
  if (digits > 1) {
    result += '.';
    result.append(shown, 1);
  }
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  result += exponentText;
  return result;
}

TEST(SciTextTest, AgreesWithExactDigitsOverTheWholeRange) {
  std::mt19937_64 random(12345);
  for (int i = 0; i < 20000; ++i) {
    std::array<std::uint8_t, 6> bytes{};
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    if (bytes[0] == 0) bytes[0] = 1;
    long double value = Real48::FromBytes(bytes).Value();
    // Values with few mantissa bits hit exact halves, the hard case of the rounding.
    if (i % 4 == 0) value = std::round(value * 1024) / 1024;
    if (value == 0 || !(std::fabs(value) <= Real48::Max)) continue;
    for (int width : {8, 14, 23}) {
      SCOPED_TRACE(Reference(value, 23));
      ASSERT_EQ(SciText(value, width), Reference(value, width)) << width;
      // The result file's path for stored values, which are doubles.
      char text[MaxSciTextLength + 1];
      const std::size_t length = SciTextDoubleTo(text, static_cast<double>(value), width);
      ASSERT_EQ(std::string(text, length), Reference(value, width)) << width;
    }
  }
}

}  // namespace
}  // namespace termwerk
