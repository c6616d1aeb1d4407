// The integral of a spectrum between two limits against a straight baseline: where a limit
// falls on the spectrum's polyline, the order of the limits, the path walked between them and
// its trapezoid sum.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kurvomat {

class Spectrum;

// One limit: its x, the baseline's height there and the spectrum's value there (all data
// units), and the segment of the polyline it lies in, numbered by the 1-based position of
// the segment's first point p; q is the point after p.
struct IntegralLimit {
  double x = 0.0;
  double base = 0.0;
  double f = 0.0;
  std::uint32_t segment = 0;
  bool rising = true;  // p.x < q.x
};

// The limit at x with baseline height base: the first point p with a successor q such that
// p.x <= x < q.x or p.x >= x > q.x, f interpolated linearly between them. False when there is
// none (x outside the spectrum, or on the last point only).
bool FindIntegralLimit(const Spectrum& spectrum, double x, double base, IntegralLimit& limit);

// Puts the limits in the order of the polyline: by segment, and within one segment in the
// direction the segment runs, so that the sign of the area does not depend on the order in
// which the limits were picked.
void OrderIntegralLimits(IntegralLimit& first, IntegralLimit& second);

// A point of the path: spectrum value f and baseline height base at x.
struct IntegralPoint {
  double x = 0.0;
  double f = 0.0;
  double base = 0.0;
};

// The path from the first limit through the points of the segments after its own, up to the
// first point of the second limit's segment, to the second limit (limits in order). The
// baseline is the straight line through the two limits.
std::vector<IntegralPoint> IntegralPath(const Spectrum& spectrum, const IntegralLimit& first,
                                        const IntegralLimit& second);

// The trapezoid sum of (f - base) over the path: positive where the spectrum lies above the
// baseline and x increases.
double TrapezoidSum(std::span<const IntegralPoint> path);

}  // namespace kurvomat
