// Fuzz target: the plotter's line and number syntax (TrimLeadingBlanks, IsTextLine,
// NextNumber) against a plain reading of the same rules, on lines of any length and bytes.
// Input: one byte choosing the decimal separator, then the line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "kurvomat/spectra/data_reader.h"

namespace {

using kurvomat::NumberResult;

bool IsSeparator(char c, char point) {
  return c == ' ' || c == '\t' || c == ';' || c == '=' || (point == '.' && c == ',');
}
bool IsNumberChar(char c, char point) {
  return (c >= '0' && c <= '9') || c == 'E' || c == 'e' || c == '+' || c == '-' || c == point;
}
bool IsNumberStart(char c, char point) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == point;
}

// [+-] (digits [. digits] | . digits) [(E|e) [+-] digits], the whole text.
bool MatchesGrammar(std::string_view t) {
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t from = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i - from;
  };
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < t.size() && t[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == t.size();
}

NumberResult ReferenceNext(std::string_view& line, char point, double& value) {
  std::size_t start = 0;
  while (start < line.size() &&
         !(IsNumberChar(line[start], point) &&
           (start == 0 || IsSeparator(line[start - 1], point)))) {
    ++start;
  }
  if (start == line.size()) return NumberResult::NoNumber;
  std::size_t end = start;
  while (end < line.size() && IsNumberChar(line[end], point)) ++end;
  std::string text(line.substr(start, end - start));
  line.remove_prefix(end);
  if (point == ',') {
    std::size_t comma = text.find(',');
    if (comma != std::string::npos) text[comma] = '.';
  }
  if (!MatchesGrammar(text)) return NumberResult::BadNumber;
  value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value) ? NumberResult::Number : NumberResult::BadNumber;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char point = (data[0] & 1) != 0 ? ',' : '.';
  std::string_view line = fuzzing::AsText(data + 1, size - 1);

  std::string_view trimmed = line;
  kurvomat::TrimLeadingBlanks(trimmed);
  std::size_t blanks = 0;
  while (blanks < line.size() && line[blanks] == ' ') ++blanks;
  if (trimmed != line.substr(blanks)) fuzzing::Fail("TrimLeadingBlanks");

  const bool text = !trimmed.empty() && !IsNumberStart(trimmed.front(), point) &&
                    !IsSeparator(trimmed.front(), point);
  if (kurvomat::IsTextLine(trimmed, point) != text) fuzzing::Fail("IsTextLine");

  // Take numbers until none is left: every take must agree with the reference, and the line
  // must get shorter with each number (else a reader loop would never end).
  std::string_view mine = trimmed;
  std::string_view theirs = trimmed;
  for (std::size_t takes = 0;; ++takes) {
    if (takes > trimmed.size() + 1) fuzzing::Fail("NextNumber does not advance");
    double value = 0.0;
    double expected = 0.0;
    const std::size_t before = mine.size();
    const NumberResult got = kurvomat::NextNumber(mine, point, value);
    const NumberResult want = ReferenceNext(theirs, point, expected);
    if (got != want) fuzzing::Fail("NextNumber result");
    if (got == NumberResult::NoNumber) {
      if (mine.size() != before) fuzzing::Fail("NextNumber changed a line without a number");
      break;
    }
    if (got == NumberResult::BadNumber) break;
    if (std::memcmp(&value, &expected, sizeof value) != 0) fuzzing::Fail("NextNumber value");
    if (mine.size() != theirs.size() || mine.size() >= before) fuzzing::Fail("NextNumber rest");
  }
  return 0;
}
