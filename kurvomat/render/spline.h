// The smoothing spline of a spectrum: Reinsch's cubic smoothing spline in extended precision,
// its evaluation, and the drawing of the curve on the screen and into the plot file.
#pragma once

#include <span>
#include <vector>

namespace kurvomat {

class Spectrum;

// Coefficients of a cubic spline over knots x[0] < ... < x[n-1]: on [x[i], x[i+1]],
// g(t) = a[i] + b[i] d + c[i] d^2 + d[i] d^3 with d = t - x[i]. Each vector holds n values
// (those of the last knot are a = g(x[n-1]) and c = 0; b and d there are unused).
struct SplineCoefficients {
  std::vector<long double> a, b, c, d;
};

// The natural cubic spline g that minimises the integral of g''^2 subject to
// sum(((g(x[i]) - y[i]) / w[i])^2) <= s (C. H. Reinsch, Numerische Mathematik 10 (1967),
// 177-183). s = 0 interpolates every point. x must increase strictly; x, y and w have the same
// length n >= 2, otherwise false is returned and coeff is left empty. The Newton iteration on
// the Lagrange parameter stops early rather than run away on values that are not finite.
bool SmoothSpline(std::span<const long double> x, std::span<const long double> y,
                  std::span<const long double> w, long double s, SplineCoefficients& coeff);

// g(t) for t >= x[0]; t beyond the last knot is taken as the last knot.
long double SplineValue(long double t, std::span<const long double> x,
                        const SplineCoefficients& coeff);

// Draws the spline of a spectrum with its spline points and smoothing interval, on the
// screen (clipped to the plot rectangle) and into the plot file (soft-clipped), in the line
// styles already selected. Nothing is drawn for fewer than 3 points, for x values that run
// neither mostly up nor mostly down (more than 10 % of the steps against each direction), for
// fewer than 2 usable points, or when the working memory cannot be had.
void DrawSpline(const Spectrum& spectrum);

// Gives back the work arrays and buffers kept from one spline to the next.
void ReleaseSplineBuffers();

}  // namespace kurvomat
