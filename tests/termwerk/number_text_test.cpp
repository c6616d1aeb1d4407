// Tests of the conversion of numbers: the value of a text is the C library's correctly rounded
// one, and the reader's short way through doubles gives exactly the 40-bit rounding of it.
#include "termwerk/number_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "termwerk/real48.h"

namespace termwerk {
namespace {

void ExpectStoredAsExtended(const std::string& text) {
  SCOPED_TRACE(text);
  std::size_t length = 99;
  bool overflow = true;
  const double stored = ScanStoredReal(text, length, overflow);
  bool expectedOverflow = false;
  const double expected = Real48::Rounded(ConvertReal(text), expectedOverflow);
  EXPECT_EQ(length, RealPrefixLength(text));
  EXPECT_EQ(overflow, expectedOverflow);
  EXPECT_EQ(stored, expected);
}

TEST(ScanStoredRealTest, TiesAndEdgesOfTheShortWay) {
  const char* const cases[] = {
      // Doubles exactly on a 40-bit tie (2^40 + 1 and + 3, 2^41 + 2, 2^39 + 1/2 and + 3/2),
      // rounded to the even neighbour below or above, and one just past a tie.
      "1099511627777", "1099511627779", "2199023255554", "549755813888.5", "549755813889.5",
      "549755813888.5000001",
      "-0.1", "0.5", "-0", "0", "000.000", "+7", "1.", ".25", "5e", "3E-7", "9007199254740993",
      "1e22", "1e23", "1e-22", "1e-23", "12345678901234567890", "1e38", "1.7e38", "1e39",
      "2.9e-39", "1e-40", "123 456", "4,5", "-1.5e+3;", "  42",
  };
  for (const char* text : cases) ExpectStoredAsExtended(text);
}

TEST(ScanStoredRealTest, RandomShortNumbersMatchTheExtendedWay) {
  std::mt19937_64 random(8128);
  char text[64];
  for (int i = 0; i < 200000; ++i) {
    const auto digits = static_cast<int>(random() % 17) + 1;
    const long long mantissa = static_cast<long long>(random() % 100000000000000000ULL);
    const int exponent = static_cast<int>(random() % 60) - 30;
    switch (i % 3) {
      case 0:
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(mantissa) * 1e-10);
        break;
      case 1:
        std::snprintf(text, sizeof text, "%lld.%0*lldE%d", mantissa % 1000, digits,
                      mantissa % 100000000000LL, exponent);
        break;
      default:
        std::snprintf(text, sizeof text, "-%.*g", digits, static_cast<double>(mantissa) / 1024);
        break;
    }
    std::size_t length = 0;
    bool overflow = false;
    const double stored = ScanStoredReal(text, length, overflow);
    bool expectedOverflow = false;
    const double expected = Real48::Rounded(ConvertReal(text), expectedOverflow);
    ASSERT_EQ(stored, expected) << text;
    ASSERT_EQ(overflow, expectedOverflow) << text;
    // And the extended way itself is the C library's correctly rounded conversion.
    ASSERT_EQ(ConvertReal(text), std::strtold(text, nullptr)) << text;
  }
}

}  // namespace
}  // namespace termwerk
