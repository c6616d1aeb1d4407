// Tests of the conversion of numbers: the value of a text is the C library's correctly rounded
// one, and the reader's short way through doubles gives exactly the 40-bit rounding of it.
#include "termwerk/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <random>
#include <string>

#include "termwerk/number_text_test_hooks.h"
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

// Numbers with a fraction, whose short way multiplies by an inverse power of ten, on and
// within a few double units of 40-bit ties (where that product may round differently from a
// quotient), and at random: the stored value is always the 40-bit rounding of the extended
// one.
TEST(ScanStoredRealTest, FractionsNearTiesRoundAsTheExtendedWay) {
  std::mt19937_64 random(4711);
  char text[64];
  long checked = 0;
  for (int i = 0; i < 100000; ++i) {
    // A tie: a 40-bit mantissa and half its last unit, between about 1e-6 and 1e6.
    const std::uint64_t mantissa = (std::uint64_t{1} << 39) | (random() & ((std::uint64_t{1} << 39) - 1));
    const int binary = static_cast<int>(random() % 40) - 20;
    const double tie = std::ldexp(static_cast<double>(2 * mantissa + 1), binary - 40);
    for (const int digits : {15, 16, 17}) {
      std::snprintf(text, sizeof text, "%.*e", digits - 1, tie);
      std::string near = text;
      // The text as printed, and with its last digit one up and one down.
      for (const int step : {0, 1, -1}) {
        std::string t = near;
        const std::size_t last = t.find('e') - 1;
        const int digit = t[last] - '0' + step;
        if (digit < 0 || digit > 9) continue;
        t[last] = static_cast<char>('0' + digit);
        for (const char* sign : {"", "-"}) {
          const std::string signed_ = sign + t;
          std::size_t length = 0;
          bool overflow = false;
          const double stored = ScanStoredReal(signed_, length, overflow);
          bool expectedOverflow = false;
          const double expected = Real48::Rounded(ConvertReal(signed_), expectedOverflow);
          ASSERT_EQ(std::bit_cast<std::uint64_t>(stored), std::bit_cast<std::uint64_t>(expected)) << signed_;
          ++checked;
        }
      }
    }
    // And a random fraction of up to 15 digits behind a point.
    std::snprintf(text, sizeof text, "%llu.%0*llu", static_cast<unsigned long long>(random() % 1000000),
                  static_cast<int>(random() % 15) + 1,
                  static_cast<unsigned long long>(random() % 1000000000000000ULL));
    std::size_t length = 0;
    bool overflow = false;
    const double stored = ScanStoredReal(text, length, overflow);
    bool expectedOverflow = false;
    ASSERT_EQ(stored, Real48::Rounded(ConvertReal(text), expectedOverflow)) << text;
  }
  EXPECT_GT(checked, 500000);
}

// The usual way of taking a number apart against the long way, digit by digit, on texts of
// every form the scanner meets: blanks, signs, leading zeros, up to 25 digits on either side
// of the point, exponents with and without digits, and what follows a number. Length, value
// (bit for bit) and overflow must agree, for the stored and for the extended value.
TEST(ScanStoredRealTest, TheUsualWayMatchesTheLongWay) {
  std::mt19937_64 random(1747);
  auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const char* const blanks[] = {"", "", "", " ", "  "};
  const char* const signs[] = {"", "", "-", "+"};
  const char* const exponents[] = {"", "", "e", "E", "e+", "E-", "e-"};
  const char* const tails[] = {"", "", "\t1.5", ",2", ";", " 7", "x", ".", "e", "E+", "-"};
  const std::string edges[] = {
      "", ".", "-", "+", "-.", "e5", ".e5", "0", "-0", "0.", ".0", "00000000000000000000",
      "0.0000000000000000000001", "1234567890123456789", "12345678901234567890",
      "9999999999999999999", "18446744073709551615", "18446744073709551616",
      "0.1234567890123456789", "123456789.0123456789", "1e99999999", "1e-99999999",
      "1.7014118346e38", "1.7014118347e38", "2.9387358771e-39", "2.9387358770e-39",
      "1099511627777", "549755813888.5", " -42", "- 4", "+-1", "1e+", "1.5e-3;x",
  };
  auto digitsOf = [&](std::size_t count) {
    std::string digits;
    const bool zeros = pick(4) == 0;  // a run of leading zeros first
    for (std::size_t i = 0; i < count; ++i) {
      digits += zeros && i < count / 2 ? '0' : static_cast<char>('0' + pick(10));
    }
    return digits;
  };
  auto check = [](const std::string& text) {
    SCOPED_TRACE(text);
    std::size_t length = 99, expectedLength = 98;
    bool overflow = false, expectedOverflow = true;
    const double stored = ScanStoredReal(text, length, overflow);
    const double expected = ScanStoredRealTheLongWay(text, expectedLength, expectedOverflow);
    ASSERT_EQ(length, expectedLength);
    ASSERT_EQ(overflow, expectedOverflow);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(stored), std::bit_cast<std::uint64_t>(expected));
    for (const bool convert : {false, true}) {
      const long double value = ScanReal(text, length, convert);
      const long double expectedValue = ScanRealTheLongWay(text, expectedLength, convert);
      ASSERT_EQ(length, expectedLength);
      ASSERT_EQ(std::memcmp(&value, &expectedValue, 10), 0);
    }
  };
  for (const std::string& text : edges) check(text);
  for (int i = 0; i < 300000; ++i) {
    std::string text = blanks[pick(std::size(blanks))];
    text += signs[pick(std::size(signs))];
    const std::size_t whole = pick(4) == 0 ? pick(26) : pick(8);
    text += digitsOf(whole);
    if (pick(3) != 0) text += '.' + digitsOf(pick(4) == 0 ? pick(26) : pick(8));
    text += exponents[pick(std::size(exponents))];
    if (text.back() == 'e' || text.back() == 'E' || text.back() == '+' || text.back() == '-') {
      text += digitsOf(pick(4));
    }
    text += tails[pick(std::size(tails))];
    check(text);
  }
}

}  // namespace
}  // namespace termwerk
