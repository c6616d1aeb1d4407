// Decimal conversion for Termwerk: a scanner for the accepted number form and a conversion that
// handles the usual short numbers exactly in extended arithmetic (at most 19 digits and an
// exact power of ten: one correctly rounded operation) and leaves the rest to strtold.
#include "termwerk/number_text.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "termwerk/number_text_test_hooks.h"
#include "termwerk/real48.h"

namespace termwerk {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct ExactPowers {
  std::array<long double, 28> pow{};  // 10^0 .. 10^27 are exact in a 64-bit mantissa
  constexpr ExactPowers() {
    long double p = 1.0L;
    for (auto& entry : pow) {
      entry = p;
      p *= 10.0L;
    }
  }
};
constexpr ExactPowers Powers;

long double SlowConvert(std::string_view text) {
  std::string copy(text);
  return std::strtold(copy.c_str(), nullptr);
}

}  // namespace

namespace {

// A number of the accepted form, taken apart in one pass: up to 19 significant digits as an
// integer and the power of ten they are scaled by.
struct Decimal {
  std::size_t length = 0;  // of the accepted front part; 0 when there is none
  std::uint64_t mantissa = 0;
  int exponent = 0;
  // Digits after the leading zeros, also those beyond the 19th; only whether there are at
  // most 19 is asked, so a number of at most 19 digits in all may count all of them.
  int significant = 0;
  bool negative = false;
};

// The exponent part behind the digits at text[i] when there is one ("E" or "e", an optional
// sign, at least one digit): added to the exponent, and i moved behind it.
[[gnu::always_inline]] inline void ScanExponent(std::string_view text, std::size_t& i, Decimal& d) {
  const std::size_t n = text.size();
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < n && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
    int written = 0;
    std::size_t exponentDigits = 0;
    for (; j < n && IsDigit(text[j]); ++j, ++exponentDigits) {
      if (written < 100000) written = written * 10 + (text[j] - '0');
    }
    if (exponentDigits > 0) {
      i = j;
      d.exponent += negativeExponent ? -written : written;
    }
  }
}

// The number taken apart digit by digit, however many digits it has.
Decimal ScanDecimalLong(std::string_view text) {
  Decimal d;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
  // Leading zeros carry no digit; behind the first other digit every digit counts, the first
  // 19 into the integer, the further ones of the whole part only as powers of ten.
  const std::size_t wholeStart = i;
  while (i < n && text[i] == '0') ++i;
  for (; i < n && IsDigit(text[i]); ++i) {
    if (d.significant < 19) {
      d.mantissa = d.mantissa * 10 + static_cast<std::uint64_t>(text[i] - '0');
    } else {
      ++d.exponent;  // strtold decides such a number
    }
    ++d.significant;
  }
  std::size_t digits = i - wholeStart;
  if (i < n && text[i] == '.') {
    std::size_t j = i + 1;
    const std::size_t fractionStart = j;
    if (d.significant == 0) {
      while (j < n && text[j] == '0') ++j;
      d.exponent -= static_cast<int>(j - fractionStart);
    }
    for (; j < n && IsDigit(text[j]); ++j) {
      if (d.significant < 19) {
        d.mantissa = d.mantissa * 10 + static_cast<std::uint64_t>(text[j] - '0');
        --d.exponent;
      }
      ++d.significant;
    }
    if (digits + (j - fractionStart) > 0) {
      i = j;
      digits += j - fractionStart;
    }
  }
  if (digits == 0) return Decimal{};
  ScanExponent(text, i, d);
  d.length = i;
  return d;
}

// The same for the usual numbers, of at most 19 digits in all (leading zeros counted): every
// digit goes into the integer, and the count of digits, which is then at least the count of
// significant ones and at most 19, stands in for it, as only "at most 19" is asked of it.
// Longer ones take the long way.
[[gnu::always_inline]] inline Decimal ScanDecimal(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  while (p < end && *p == ' ') ++p;
  Decimal d;
  if (p < end && (*p == '+' || *p == '-')) d.negative = *p++ == '-';
  std::uint64_t mantissa = 0;  // wraps beyond 19 digits, which then go the long way
  const char* const wholeStart = p;
  for (unsigned digit; p < end && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) {
    mantissa = mantissa * 10 + digit;
  }
  const auto wholeDigits = static_cast<std::size_t>(p - wholeStart);
  std::size_t fractionDigits = 0;
  if (p < end && *p == '.') {
    const char* const fractionStart = p + 1;
    const char* f = fractionStart;
    for (unsigned digit; f < end && (digit = static_cast<unsigned char>(*f) - unsigned{'0'}) <= 9; ++f) {
      mantissa = mantissa * 10 + digit;
    }
    fractionDigits = static_cast<std::size_t>(f - fractionStart);
    if (wholeDigits + fractionDigits > 0) p = f;
  }
  const std::size_t digits = wholeDigits + fractionDigits;
  if (digits == 0) return Decimal{};
  if (digits > 19) return ScanDecimalLong(text);
  d.mantissa = mantissa;
  d.exponent = -static_cast<int>(fractionDigits);
  d.significant = static_cast<int>(digits);
  auto i = static_cast<std::size_t>(p - begin);
  ScanExponent(text, i, d);
  d.length = i;
  return d;
}

// Correctly rounded to long double: one extended operation when the power of ten is exact
// (10^0 .. 10^27), strtold otherwise.
long double Extended(const Decimal& d, std::string_view text) {
  if (d.mantissa == 0) return d.negative ? -0.0L : 0.0L;
  long double v;
  if (d.significant <= 19 && d.exponent >= 0 && d.exponent <= 27) {
    v = static_cast<long double>(d.mantissa) * Powers.pow[static_cast<std::size_t>(d.exponent)];
  } else if (d.significant <= 19 && d.exponent < 0 && d.exponent >= -27) {
    v = static_cast<long double>(d.mantissa) / Powers.pow[static_cast<std::size_t>(-d.exponent)];
  } else {
    return SlowConvert(text.substr(0, d.length));
  }
  return d.negative ? -v : v;
}

constexpr double ExactDoublePowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Their inverses, each the double nearest to it.
constexpr double InverseDoublePowers[] = {1e-0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                          1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                          1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};

[[gnu::always_inline]] inline long double RealOf(const Decimal& d, std::string_view text, std::size_t& length, bool convert) {
  length = d.length;
  return convert && d.length > 0 ? Extended(d, text) : 0.0L;
}


// The stored value is the 40-bit rounding of the correctly rounded 64-bit value. For the usual
// short numbers (a mantissa below 2^53 and an exact power of ten) a double close to the value
// comes from one double operation, and its 40-bit rounding is the same unless a tie of 40 bits
// lies between it and the value: every tie of 40 bits is itself a double, so a double that
// is farther from every tie than from the value lies on the same side of every tie as the
// value and its 64-bit rounding do. A product with a power of ten is correctly rounded, within
// half a double unit of the value. A quotient is taken as the product with the nearest double
// of the inverse power, as a division would keep the processor waiting for every number; that
// product is within two units of the value (two roundings of 2^-53 each). So a double that
// lies within four units of a tie goes the extended way.
[[gnu::always_inline]] inline double StoredRealOf(const Decimal& d, std::string_view text, std::size_t& length,
                                                bool& overflow) {
  overflow = false;
  length = d.length;
  if (d.length == 0 || d.mantissa == 0) return 0;
  if (d.significant <= 19 && d.mantissa < (std::uint64_t{1} << 53) && d.exponent >= -22 &&
      d.exponent <= 22) {
    const auto m = static_cast<double>(d.mantissa);
    const double v = m * (d.exponent >= 0 ? ExactDoublePowers[d.exponent] : InverseDoublePowers[-d.exponent]);
    const auto bits = std::bit_cast<std::uint64_t>(v);
    constexpr std::uint64_t Dropped = (std::uint64_t{1} << 13) - 1;  // 52 - 39 fraction bits
    constexpr std::uint64_t Half = std::uint64_t{1} << 12;
    constexpr std::uint64_t Margin = 4;  // double units
    if (((bits & Dropped) - (Half - Margin)) > 2 * Margin) {
      // Not a tie: half up is nearest; a carry out of the fraction raises the exponent.
      const std::uint64_t rounded = (bits + Half) & ~Dropped;
      const std::uint64_t exponent = rounded >> 52;
      if (exponent < Real48::DoubleBiasShift + 1) return 0;  // below the smallest value
      if (exponent > Real48::DoubleBiasShift + 255) {
        overflow = true;
        return 0;
      }
      const double stored = std::bit_cast<double>(rounded);
      return d.negative ? -stored : stored;
    }
  }
  return Real48::Rounded(Extended(d, text), overflow);
}

}  // namespace

long double ScanReal(std::string_view text, std::size_t& length, bool convert) {
  return RealOf(ScanDecimal(text), text, length, convert);
}

double ScanStoredReal(std::string_view text, std::size_t& length, bool& overflow) {
  return StoredRealOf(ScanDecimal(text), text, length, overflow);
}

bool ScanDataLine(std::string_view line, int xColumn, int yColumn, StoredFields& out) {
  out = StoredFields{};
  std::string_view rest = line;
  while (!rest.empty()) {
    ++out.fields;
    std::size_t length = 0;
    const Decimal d = ScanDecimal(rest);
    if (out.fields == xColumn || out.fields == yColumn) {
      bool overflow = false;
      const double value = StoredRealOf(d, rest, length, overflow);
      out.overflow = out.overflow || overflow;
      if (out.fields == xColumn) out.x = value;
      if (out.fields == yColumn) out.y = value;
    } else {
      length = d.length;  // only stepped over
    }
    const std::size_t before = rest.size();
    rest.remove_prefix(length);
    SkipFieldSeparator(rest);
    if (rest.size() == before) return false;
  }
  return true;
}

long double ScanRealTheLongWay(std::string_view text, std::size_t& length, bool convert) {
  return RealOf(ScanDecimalLong(text), text, length, convert);
}

double ScanStoredRealTheLongWay(std::string_view text, std::size_t& length, bool& overflow) {
  return StoredRealOf(ScanDecimalLong(text), text, length, overflow);
}

std::size_t RealPrefixLength(std::string_view text) {
  std::size_t length = 0;
  ScanReal(text, length, false);
  return length;
}

long double ConvertReal(std::string_view text) {
  std::size_t length = 0;
  return ScanReal(text, length, true);
}

bool ConvertWholeReal(std::string_view text, long double& value) {
  if (text.empty() || RealPrefixLength(text) != text.size()) return false;
  value = ConvertReal(text);
  return true;
}

long double ReadNumber(std::string_view& text) {
  std::size_t length = RealPrefixLength(text);
  long double value = length > 0 ? ConvertReal(text.substr(0, length)) : 0.0L;
  text.remove_prefix(length);
  if (!text.empty()) SkipFieldSeparator(text);
  return value;
}

std::int16_t ReadInteger(std::string_view& text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  std::size_t signEnd = i;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[signEnd++] == '-';
  long value = 0;
  std::size_t end = signEnd;
  while (end < n && IsDigit(text[end])) {
    long next = value * 10 + (text[end] - '0');
    if (next > (negative ? 32768 : 32767)) break;
    value = next;
    ++end;
  }
  if (end == signEnd) end = 0;  // no digits: nothing accepted
  text.remove_prefix(end);
  if (!text.empty()) SkipFieldSeparator(text);
  return static_cast<std::int16_t>(negative ? -value : value);
}

}  // namespace termwerk
