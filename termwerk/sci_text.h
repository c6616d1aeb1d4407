// The scientific text form of a real that every printed Termwerk number uses.
#pragma once

#include <cstddef>
#include <string>

namespace termwerk {

// Sign position (blank or "-"), one digit, "." and the further digits when more than one is
// shown, "E", exponent sign and four exponent digits; right-aligned in `width` (a longer text
// is returned whole). Width 10 and up shows width - 8 significant digits, narrower widths 2.
// The last digit is rounded half up on the exact binary value: SciText(1.5, 14) is
// " 1.50000E+0000", SciText(1e-3, 8) is " 1.0E-0003".
std::string SciText(long double value, int width);

// The longest text SciTextTo writes: 19 digits and their frame, or a wider field.
inline constexpr int MaxSciTextLength = 27;

// The same text written to out, which has room for max(width, MaxSciTextLength) characters;
// returns its length. For the result file, whose lines are most of a run's output.
std::size_t SciTextTo(char* out, long double value, int width);

// The same for a value at hand as a double (a stored value is one), without extended
// arithmetic for the usual widths.
std::size_t SciTextDoubleTo(char* out, double value, int width);

}  // namespace termwerk
