// The texts in which reals are shown to the user: fixed-point or scientific with four
// exponent digits (" 1.23450E+0003").
#pragma once

#include <string>

namespace kurvomat {

// v in scientific notation: sign (blank or "-"), one digit, ".", more digits, "E", exponent
// sign and four exponent digits. w - 8 significant digits for w >= 10, else 2, so the text is
// w characters long for w >= 10 and 10 characters otherwise. A rounding carry such as
// 9.99 -> 10.0 gives 1.0 and the next exponent. Infinities and NaN show as " INF", "-INF",
// " NAN" (no input path produces them, but a loaded file may hold them).
std::string SciRealText(double v, int w);

// Display form of a real with d decimals: fixed-point (minimal width, exactly d decimals)
// when 0.001 < |v| < 1000, "0" for zero, otherwise SciRealText(v, d + 8). The bounds
// themselves are shown in scientific notation.
std::string RealText(double v, int d);

}  // namespace kurvomat
