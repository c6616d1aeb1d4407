// Evaluate: the value of an expression tree as one point array, with the overlap rule for two
// spectra, linear interpolation, the group functions and the per-point domain warnings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "termwerk/expr_node.h"
#include "termwerk/point_array.h"

namespace termwerk {

// A number is 1000 points with x = 0; an operation between a spectrum and a non-spectrum
// works point by point on the spectrum's x (a spectrum of more than 1000 points takes the
// non-spectrum's points again from the first); two spectra are combined on the grid of the one
// that starts at the larger x (the left one when both start together), over their overlap,
// with the other interpolated in one pass beside the grid: on the line through the last point
// at or below each grid x and the next one. Operation nodes with a spectrum operand become
// Spectrum.
// Division by exactly 0 gives 1e-32 with a warning; a value beyond the 6-byte range stops the
// run. A spectrum operand without points makes an empty result.
std::unique_ptr<PointArray> Evaluate(ExprNode& root);

// Two spectra (rising x): the grid of the one that starts at the larger x (l when both start
// together), cut at the grid point nearest to where the other ends, with the other
// interpolated at each grid point; the operands keep their order for "-" and "/".
void CombineSpectra(ArithOp op, const PointArray& l, const PointArray& r, PointArray& result);

// One twentieth of the mean point distance, (x[n] - x[1]) / n * 0.05, as a 6-byte real.
long double Tolerance(const PointArray& s);

// A point of s (rising x) near x between lo and hi: a binary search that stops at a point
// within tol of x and otherwise ends at the nearer of two neighbours, the lower on a tie.
std::size_t FindNearest(std::size_t lo, std::size_t hi, long double x, const PointArray& s,
                        long double tol);

// y of s at x, on the line through the neighbours of the point FindNearest gives (the two
// outermost points beyond the ends), rounded to a 6-byte real. One point gives its y; two
// neighbours with equal x give the mean of their y. The evaluator uses this search only for a
// spectrum whose x rise and fall; for a rising one it gives the same line as the pass.
long double InterpolateAt(const PointArray& s, long double x);

// Applies the function to points 1 to count, with the warnings and substitutes for values
// outside its domain.
void ApplyGroupFunction(GroupFunction function, PointArray& array);

// The clock that seeds the random numbers of a Nois group (default: hundredths of a second
// since midnight). Tests set their own; null restores the default.
using NoisClock = std::uint32_t (*)();
void SetNoisClock(NoisClock clock);

}  // namespace termwerk
