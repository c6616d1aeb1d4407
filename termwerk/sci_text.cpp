// SciText: decimal digits of a long double, rounded half up, in the four-digit exponent form.
//
// The result file prints two numbers per point, so the usual widths take a fast path in
// extended arithmetic; whenever the dropped part lies close to one half, where the error of
// that arithmetic could decide the rounding, the exact digits from the C library decide.
#include "termwerk/sci_text.h"

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace termwerk {

namespace {

constexpr int MaxPow = 80;  // covers the 6-byte range with room for 17 digits

struct PowerTable {
  std::array<long double, MaxPow + 1> pow{};
  constexpr PowerTable() {
    long double p = 1.0L;
    for (int i = 0; i <= MaxPow; ++i) {
      pow[static_cast<std::size_t>(i)] = p;
      p *= 10.0L;
    }
  }
};
constexpr PowerTable Powers;

// v * 10^k; exact powers (k up to 27) keep this to one rounding.
long double Scale(long double v, int k) {
  if (k >= 0) return v * Powers.pow[static_cast<std::size_t>(k)];
  return v / Powers.pow[static_cast<std::size_t>(-k)];
}

struct Digits {
  std::uint64_t value = 0;  // significant digits as an integer, digits of them (or 0)
  int exponent = 0;
};

constexpr int ExtraDigits = 40;

// Exact digits: the C library prints correctly rounded text, and 40 extra digits are far more
// than the distance of any 6-byte or extended value from a half needs.
Digits ExactDigits(long double v, int digits) {
  char text[160];
  std::snprintf(text, sizeof text, "%.*Le", digits - 1 + ExtraDigits, v);
  Digits d;
  const char* p = text;
  int seen = 0;
  bool roundUp = false;
  for (; *p != 'e' && *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') continue;
    if (seen < digits) {
      d.value = d.value * 10 + static_cast<std::uint64_t>(*p - '0');
    } else if (seen == digits) {
      roundUp = *p >= '5';
    }
    ++seen;
  }
  d.exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  if (roundUp) ++d.value;
  return d;
}

Digits SignificantDigits(long double v, int digits) {
  if (digits > 17) return ExactDigits(v, digits);
  // The binary exponent straight from the extended format (bits 64..78), v being normal.
  unsigned char raw[sizeof(long double)] = {};
  std::memcpy(raw, &v, 10);
  const int e2 = ((raw[9] & 0x7F) << 8 | raw[8]) - 16383;
  // floor(e2 * log10(2)), off by at most one; the loop below corrects it.
  int exponent = (e2 * 19728) >> 16;
  const long double low = Powers.pow[static_cast<std::size_t>(digits - 1)];
  const long double high = Powers.pow[static_cast<std::size_t>(digits)];
  long double scaled = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    int k = digits - 1 - exponent;
    if (k > MaxPow || -k > MaxPow) return ExactDigits(v, digits);
    scaled = Scale(v, k);
    if (scaled < low) {
      --exponent;
    } else if (scaled >= high) {
      ++exponent;
    } else {
      break;
    }
  }
  if (scaled < low || scaled >= high) return ExactDigits(v, digits);
  const auto whole = static_cast<std::uint64_t>(scaled);  // scaled is positive: truncation
  long double fraction = scaled - static_cast<long double>(whole);
  // The scaled value carries a relative error of a few units of 2^-64.
  if (std::fabs(fraction - 0.5L) < high * 1e-16L) return ExactDigits(v, digits);
  Digits d;
  d.value = whole + (fraction > 0.5L ? 1 : 0);
  d.exponent = exponent;
  return d;
}

// Powers of ten as doubles: exact up to 10^22, within an ulp or so beyond (infinite beyond the
// double range). A constant: the compiler rounds the extended products as the processor does.
constexpr int MaxDoublePow = 340;
struct DoublePowerTable {
  std::array<double, MaxDoublePow + 1> pow{};
  constexpr DoublePowerTable() {
    long double p = 1.0L;
    for (int i = 0; i <= MaxDoublePow; ++i) {
      pow[static_cast<std::size_t>(i)] = static_cast<double>(p);
      p *= 10.0L;
    }
  }
};
constexpr DoublePowerTable DoublePowers;

// The fast path for a value that is exactly a positive normal double (every stored 6-byte
// real is) and at most 9 digits: the same digits from double arithmetic, whose error of a few
// units of 2^-53 stays far below the margin at which the exact digits decide. False when
// they must.
[[gnu::always_inline]] inline bool DoubleDigits(double v, int digits, Digits& d) {
  const int e2 = static_cast<int>(std::bit_cast<std::uint64_t>(v) >> 52) - 1023;
  int exponent = (e2 * 19728) >> 16;  // floor(e2 * log10(2)), off by at most one
  const double low = DoublePowers.pow[static_cast<std::size_t>(digits - 1)];
  const double high = DoublePowers.pow[static_cast<std::size_t>(digits)];
  double scaled = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int k = digits - 1 - exponent;
    if (k > MaxDoublePow || -k > MaxDoublePow) return false;
    scaled = k >= 0 ? v * DoublePowers.pow[static_cast<std::size_t>(k)]
                    : v / DoublePowers.pow[static_cast<std::size_t>(-k)];
    if (scaled < low) {
      --exponent;
    } else if (scaled >= high) {
      ++exponent;
    } else {
      break;
    }
  }
  if (scaled < low || scaled >= high) return false;
  const auto whole = static_cast<std::uint64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);  // exact below 2^53
  if (std::fabs(fraction - 0.5) < high * 1e-15) return false;
  d.value = whole + (fraction > 0.5 ? 1 : 0);
  d.exponent = exponent;
  return true;
}

int DigitCount(int width) {
  // Beyond 19 digits the integer of the digits would overflow; no caller shows that many.
  return width >= 10 ? (width - 8 > 19 ? 19 : width - 8) : 2;
}

[[gnu::always_inline]] inline std::size_t Format(char* out, Digits d, bool negative, int digits, int width) {
  // A carry through all digits gives 1 and the next exponent.
  static constexpr auto IntegerPowers = [] {
    std::array<std::uint64_t, 20> pow{};
    std::uint64_t p = 1;
    for (auto& entry : pow) {
      entry = p;
      p *= 10;
    }
    return pow;
  }();
  if (d.value >= IntegerPowers[static_cast<std::size_t>(digits)]) {
    d.value /= 10;
    ++d.exponent;
  }
  static constexpr char Pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  const auto exponent = static_cast<unsigned>(std::abs(d.exponent));  // at most four digits
  const std::size_t high = exponent / 100 % 100 * 2, low = exponent % 100 * 2;
  if (width == 14) {
    // The result file's form, two numbers a line: 6 digits, no padding, in 32-bit steps.
    const auto v = static_cast<std::uint32_t>(d.value);
    const std::uint32_t rest = v % 100000;
    const std::size_t a = rest / 1000 * 2, b = rest / 10 % 100 * 2;
    out[0] = negative ? '-' : ' ';
    out[1] = static_cast<char>('0' + v / 100000);
    out[2] = '.';
    out[3] = Pairs[a];
    out[4] = Pairs[a + 1];
    out[5] = Pairs[b];
    out[6] = Pairs[b + 1];
    out[7] = static_cast<char>('0' + rest % 10);
    out[8] = 'E';
    out[9] = d.exponent < 0 ? '-' : '+';
    out[10] = Pairs[high];
    out[11] = Pairs[high + 1];
    out[12] = Pairs[low];
    out[13] = Pairs[low + 1];
    return 14;
  }
  // sign, digit, ".", digits - 1 digits, "E", sign, four exponent digits (an extended value
  // has at most four): digits + 8 characters, padded with blanks on the left to width.
  const int length = digits + (digits > 1 ? 8 : 7);
  const int pad = width > length ? width - length : 0;
  char* p = out;
  for (int i = 0; i < pad; ++i) *p++ = ' ';
  *p++ = negative ? '-' : ' ';
  // The digits from the last, two at a time, then the first moved before the ".".
  char digitText[20];
  std::uint64_t rest = d.value;
  int k = digits;
  while (k >= 2) {
    const auto pair = static_cast<std::size_t>(rest % 100) * 2;
    rest /= 100;
    digitText[--k] = Pairs[pair + 1];
    digitText[--k] = Pairs[pair];
  }
  if (k == 1) digitText[0] = static_cast<char>('0' + rest);
  *p++ = digitText[0];
  if (digits > 1) {
    *p++ = '.';
    std::memcpy(p, digitText + 1, static_cast<std::size_t>(digits - 1));
    p += digits - 1;
  }
  *p++ = 'E';
  *p++ = d.exponent < 0 ? '-' : '+';
  p[0] = Pairs[high];
  p[1] = Pairs[high + 1];
  p[2] = Pairs[low];
  p[3] = Pairs[low + 1];
  return static_cast<std::size_t>(p + 4 - out);
}

}  // namespace

std::size_t SciTextTo(char* out, long double value, int width) {
  const int digits = DigitCount(width);
  Digits d;
  if (value != 0 && std::isfinite(value)) {
    const long double magnitude = std::fabs(value);
    const auto asDouble = static_cast<double>(magnitude);
    const bool exactDouble = asDouble >= DBL_MIN && static_cast<long double>(asDouble) == magnitude;
    if (digits > 9 || !exactDouble || !DoubleDigits(asDouble, digits, d)) {
      d = SignificantDigits(magnitude, digits);
    }
  }
  return Format(out, d, value < 0, digits, width);
}

std::size_t SciTextDoubleTo(char* out, double value, int width) {
  const int digits = DigitCount(width);
  const double magnitude = std::fabs(value);
  Digits d;
  if (digits > 9 || !(magnitude >= DBL_MIN && magnitude <= DBL_MAX) || !DoubleDigits(magnitude, digits, d)) {
    return SciTextTo(out, static_cast<long double>(value), width);
  }
  return Format(out, d, value < 0, digits, width);
}

std::string SciText(long double value, int width) {
  std::string text(static_cast<std::size_t>(width > MaxSciTextLength ? width : MaxSciTextLength), ' ');
  text.resize(SciTextTo(text.data(), value, width));
  return text;
}

}  // namespace termwerk
