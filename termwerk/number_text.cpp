// Decimal conversion for Termwerk: a scanner for the accepted number form and a conversion that
// handles the usual short numbers exactly in extended arithmetic (at most 19 digits and an
// exact power of ten: one correctly rounded operation) and leaves the rest to strtold.
#include "termwerk/number_text.h"

#include <array>
#include <cstdlib>
#include <string>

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

void SkipFieldSeparator(std::string_view& text) {
  std::size_t start = text.find_first_not_of(" \t");
  text.remove_prefix(start == std::string_view::npos ? text.size() : start);
  if (!text.empty() && (text.front() == '\t' || text.front() == ',' || text.front() == ';')) {
    text.remove_prefix(1);
    start = text.find_first_not_of(" \t");
    text.remove_prefix(start == std::string_view::npos ? text.size() : start);
  }
}

std::size_t RealPrefixLength(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && IsDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    std::size_t afterPoint = i + 1;
    std::size_t fraction = 0;
    while (afterPoint < n && IsDigit(text[afterPoint])) ++afterPoint, ++fraction;
    if (digits + fraction > 0) {
      i = afterPoint;
      digits += fraction;
    }
  }
  if (digits == 0) return 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    std::size_t exponentDigits = 0;
    while (j < n && IsDigit(text[j])) ++j, ++exponentDigits;
    if (exponentDigits > 0) i = j;
  }
  return i;
}

long double ConvertReal(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint64_t mantissa = 0;
  int significant = 0;
  int exponent = 0;
  bool seenPoint = false;
  for (; i < n; ++i) {
    char c = text[i];
    if (c == '.') {
      seenPoint = true;
      continue;
    }
    if (!IsDigit(c)) break;
    if (mantissa == 0 && c == '0') {
      if (seenPoint) --exponent;
      continue;
    }
    if (++significant > 19) return SlowConvert(text);
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    if (seenPoint) --exponent;
  }
  if (i < n) {  // the exponent part
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    int written = 0;
    for (; i < n && IsDigit(text[i]); ++i) {
      if (written < 100000) written = written * 10 + (text[i] - '0');
    }
    exponent += negativeExponent ? -written : written;
  }
  if (mantissa == 0) return negative ? -0.0L : 0.0L;
  long double value;
  if (exponent >= 0 && exponent <= 27) {
    value = static_cast<long double>(mantissa) * Powers.pow[static_cast<std::size_t>(exponent)];
  } else if (exponent < 0 && exponent >= -27) {
    value = static_cast<long double>(mantissa) / Powers.pow[static_cast<std::size_t>(-exponent)];
  } else {
    return SlowConvert(text);
  }
  return negative ? -value : value;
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
