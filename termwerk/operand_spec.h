// OperandSpec: what a bracketed operand names, a spectrum file with column and line selection
// or a constant field; and its text syntax.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "termwerk/real48.h"

namespace termwerk {

enum class OperandSource : std::uint8_t { File = 1, ConstField = 2 };

struct OperandSpec {
  OperandSource source = OperandSource::ConstField;
  std::string fileName;
  std::int16_t xColumn = 1;
  std::int16_t yColumn = 2;
  std::int16_t lineStep = 1;
  Real48 xStart = Real48::FromFitting(0.0L);
  Real48 xEnd = Real48::FromFitting(1.0L);
  Real48 xDelta = Real48::FromFitting(0.0L);
};

// The next field off the front of `text`: leading blanks and tabs go; the first character
// always starts the field, which runs to the next blank, ",", ":" or ";" (that separator is
// removed). Empty when nothing is left.
std::string_view NextField(std::string_view& text);

// token = "[" fields "]"; field = letter value; letters F X Y I S E D in either case, in any
// order, the last of a kind winning. "[]" is the constant field from 0 to 1. Stops the run on
// an unknown letter, a column or line step below 1, or a value beyond the 6-byte range.
OperandSpec ParseOperand(std::string_view token);

}  // namespace termwerk
