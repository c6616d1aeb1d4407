// The real field.
#include "kurvomat/forms/real_field.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kurvomat/forms/real_text.h"

namespace kurvomat {

namespace {

// Turns typed text into a double and keeps that double as the field's eight value bytes.
// ParseFormReal checks the whole text by hand and only then lets strtod convert it. PutText
// parses, tests the display form against the width and stores last, so a refused text leaves the
// old value in place. GetText goes the other way, from the bytes through Get to RealText.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> ParseFormReal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;

  const std::size_t intStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i == intStart) return std::nullopt;
  if (i < text.size() && text[i] == '.') {
    ++i;
    const std::size_t fracStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == fracStart) return std::nullopt;
  }
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t expStart = i;
    int exponent = 0;
    while (i < text.size() && IsDigit(text[i])) {
      exponent = exponent * 10 + (text[i] - '0');
      // Testing after each digit keeps the int from overflowing, since it never passes 4998 * 10 +
      // 9 = 49989. The sign plays no part, so 1E-5000 is refused while 1E-4998 becomes zero.
      if (exponent >= 4999) return std::nullopt;
      ++i;
    }
    if (i == expStart) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;

  // The grammar is checked above, so strtod sees only a plain C-locale number.
  const std::string number(text.substr(start));
  const double v = std::strtod(number.c_str(), nullptr);
  if (std::isinf(v)) return std::nullopt;
  return v;
}

RealField::RealField(int x, int y, std::string_view label, int width, int decimals)
    : EditField(x, y, label, 8, width), decimals(static_cast<std::int16_t>(decimals)) {}

double RealField::Get() const {
  std::uint64_t u = 0;
  // Starts with byte 7, which ends up in the top bits; this must mirror the byte order of Set.
  for (int i = 7; i >= 0; --i) u = u << 8 | value[static_cast<std::size_t>(i)];
  return std::bit_cast<double>(u);
}

void RealField::Set(double v) {
  const auto u = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) value[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
}

void RealField::Show() {
  ShowRightAligned();
}

std::string RealField::GetText() const {
  return RealText(Get(), decimals);
}

bool RealField::PutText(std::string_view text) {
  const std::optional<double> v = ParseFormReal(text);
  if (!v) return false;
  // The rounded display form counts: with width 4 and 2 decimals, 9.996 would show as 10.00, five
  // characters, and is refused.
  if (static_cast<int>(RealText(*v, decimals).size()) > width) return false;
  Set(*v);
  return true;
}

}  // namespace kurvomat
