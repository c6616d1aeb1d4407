// Reading numbers from text: the decimal conversion of reals and 16-bit integers, and the
// field-by-field reading of data lines and operand fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace termwerk {

// Length of the longest front part of `text` that converts as a real: optional blanks,
// optional sign, digits with an optional "." and fraction (at least one digit in all), an
// optional "E" or "e" with optional sign and at least one exponent digit. 0 when none does.
std::size_t RealPrefixLength(std::string_view text);

// RealPrefixLength as `length` and, when `convert` is set, the value of that front part as
// ConvertReal gives it (0 when there is none), in one pass. The value is the result, so that
// it stays in a register.
long double ScanReal(std::string_view text, std::size_t& length, bool convert);

// The same scan with the value as it is stored: what Real48::Rounded(ConvertReal(...)) gives
// for the accepted front part (`overflow` as there), mostly without extended arithmetic. For
// the data lines of spectrum files, where most of a run's numbers come from.
double ScanStoredReal(std::string_view text, std::size_t& length, bool& overflow);

// The chosen columns of a data line (from 1, leading blanks removed, not empty), as stored:
// every field is stepped over as ScanReal takes it and SkipFieldSeparator ends it, the two
// chosen ones converted as ScanStoredReal does. `fields` is the number of fields read and
// `overflow` whether a chosen one lay beyond the range. A field that takes no character (a
// letter where a number should be) ends the line: false, the line being unusable. One call
// a line: the reader's inner loop, with the scans inline.
struct StoredFields {
  double x = 0, y = 0;
  int fields = 0;
  bool overflow = false;
};
[[nodiscard]] bool ScanDataLine(std::string_view line, int xColumn, int yColumn, StoredFields& out);

// The value of a text that RealPrefixLength accepts whole, correctly rounded to long double
// (beyond its range: an infinity, below it: 0).
long double ConvertReal(std::string_view text);

// True and the value when the whole text converts as a real.
bool ConvertWholeReal(std::string_view text, long double& value);

// A number off the front of `text`. A text that converts whole gives its value and becomes
// empty. Otherwise the value is that of the part before the first rejected character (0 when
// that part is empty) and `text` becomes the rest without leading blanks and tabs, and
// without one leading tab, "," or ";" and the blanks and tabs behind it. So "1,5 2,5" reads
// as 1, 5, 2, 5 and "1;;2" as 1, 0, 2. A rest starting with any other character that is no
// number (a letter) is left unchanged: the caller must notice that nothing was read.
long double ReadNumber(std::string_view& text);

// Removes leading blanks and tabs, then one tab, "," or ";" and the blanks and tabs behind it:
// what ReadNumber does behind a number. Inline: the reader calls it for every field.
inline void SkipFieldSeparator(std::string_view& text) {
  auto blankOrTab = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t i = 0;
  while (i < text.size() && blankOrTab(text[i])) ++i;
  if (i < text.size() && (text[i] == '\t' || text[i] == ',' || text[i] == ';')) {
    ++i;
    while (i < text.size() && blankOrTab(text[i])) ++i;
  }
  text.remove_prefix(i);
}

// The same for a 16-bit signed integer; digits that would leave the range end the number.
std::int16_t ReadInteger(std::string_view& text);

}  // namespace termwerk
