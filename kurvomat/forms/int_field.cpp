// The integer field.
#include "kurvomat/forms/int_field.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace kurvomat {

namespace {

// Holds an integer as four bytes and converts it to and from text. PutText parses the text with
// ParseFormInt, checks the range and stores through Set; GetText goes back through Get and writes
// decimal, so a number typed in hexadecimal shows as decimal afterwards. The range is checked in
// PutText alone: Set takes any 32-bit value.
int DecimalWidth(std::int32_t v) {
  return static_cast<int>(std::to_string(v).size());
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::int32_t> ParseFormInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  // Also catches a "$" with no digits behind it.
  if (i == text.size()) return std::nullopt;

  // The magnitude may reach 2^31 only with a minus sign.
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = HexDigit(text[i]);
    // HexDigit knows all sixteen digits, so the test against base turns letters away in decimal:
    // "1F" fails, "$1F" gives 31.
    if (digit < 0 || digit >= base) return std::nullopt;
    magnitude = magnitude * base + digit;
    // Checked after each digit, so magnitude stays far inside 64 bits however long the text is.
    if (magnitude > limit) return std::nullopt;
  }
  // Negated while still 64 bits wide, since 2147483648 has no positive 32-bit form but -2147483648
  // is valid.
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// Either end may be the longer one: -100..50 needs 4 characters. Hexadecimal input must fit the
// same width, so 0..255 just leaves room for "$FF".
IntField::IntField(int x, int y, std::string_view label, std::int32_t min, std::int32_t max)
    : EditField(x, y, label, 4, std::max(DecimalWidth(min), DecimalWidth(max))), min(min), max(max) {}

std::int32_t IntField::Get() const {
  // Little-endian, whatever the host.
  const std::uint32_t u = std::uint32_t{value[0]} | std::uint32_t{value[1]} << 8 |
                          std::uint32_t{value[2]} << 16 | std::uint32_t{value[3]} << 24;
  return static_cast<std::int32_t>(u);
}

void IntField::Set(std::int32_t v) {
  // Unsigned, so the shifts bring down plain bits: -2 is stored as FE FF FF FF.
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) value[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
}

void IntField::Show() {
  ShowRightAligned();
}

std::string IntField::GetText() const {
  return std::to_string(Get());
}

bool IntField::PutText(std::string_view text) {
  const std::optional<std::int32_t> v = ParseFormInt(text);
  if (!v || *v < min || *v > max) return false;
  Set(*v);
  return true;
}

}  // namespace kurvomat
