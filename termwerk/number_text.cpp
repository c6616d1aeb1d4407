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

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipBlanksAndTabs(std::string_view text, std::size_t i) {
  while (i < text.size() && IsBlankOrTab(text[i])) ++i;
  return i;
}

}  // namespace

void SkipFieldSeparator(std::string_view& text) {
  std::size_t i = SkipBlanksAndTabs(text, 0);
  if (i < text.size() && (text[i] == '\t' || text[i] == ',' || text[i] == ';')) {
    i = SkipBlanksAndTabs(text, i + 1);
  }
  text.remove_prefix(i);
}

// One pass over the number form, collecting the value as it goes: up to 19 significant digits
// as an integer and a power of ten, which one correctly rounded extended operation joins when
// the power is exact (10^0 .. 10^27); anything else goes to strtold.
long double ScanReal(std::string_view text, std::size_t& length, bool convert) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint64_t mantissa = 0;
  int significant = 0;
  int exponent = 0;
  std::size_t digits = 0;
  for (; i < n && IsDigit(text[i]); ++i, ++digits) {
    if (mantissa == 0 && text[i] == '0') continue;
    if (++significant <= 19) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[i] - '0');
    } else {
      ++exponent;  // a digit beyond the 19th only scales; strtold decides below
    }
  }
  if (i < n && text[i] == '.') {
    std::size_t j = i + 1;
    std::size_t fraction = 0;
    for (; j < n && IsDigit(text[j]); ++j, ++fraction) {
      if (mantissa == 0 && text[j] == '0') {
        --exponent;
        continue;
      }
      if (++significant <= 19) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[j] - '0');
        --exponent;
      }
    }
    if (digits + fraction > 0) {
      i = j;
      digits += fraction;
    }
  }
  length = 0;
  if (digits == 0) return 0;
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
      exponent += negativeExponent ? -written : written;
    }
  }
  length = i;
  if (!convert) return 0;
  if (mantissa == 0) return negative ? -0.0L : 0.0L;
  long double v;
  if (significant <= 19 && exponent >= 0 && exponent <= 27) {
    v = static_cast<long double>(mantissa) * Powers.pow[static_cast<std::size_t>(exponent)];
  } else if (significant <= 19 && exponent < 0 && exponent >= -27) {
    v = static_cast<long double>(mantissa) / Powers.pow[static_cast<std::size_t>(-exponent)];
  } else {
    return SlowConvert(text.substr(0, i));
  }
  return negative ? -v : v;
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
