// Reinsch's smoothing spline, its evaluation, and the drawing of a spectrum's spline.
#include "kurvomat/render/spline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "kurvomat/output/plot_device.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/graphics.h"

namespace kurvomat {

namespace {

using Real = long double;

// Newton converges in a handful of steps; the cap only stops input that never settles.
constexpr int MaxIterations = 500;

// Share of steps against a direction that still counts as running in it.
constexpr double DirectionTolerance = 0.1;

}  // namespace

bool SmoothSpline(std::span<const Real> xs, std::span<const Real> ys, std::span<const Real> ws,
                  Real s, SplineCoefficients& coeff) {
  coeff = SplineCoefficients{};
  const std::size_t n = xs.size();
  if (n < 2 || ys.size() != n || ws.size() != n) return false;

  // Knots numbered 1..n as in Reinsch's procedure; places 0 and n + 1 exist for the band
  // recurrences and hold zeros (weights 1).
  std::vector<Real> X(n + 2), Y(n + 2), W(n + 2, 1.0L);
  std::copy(xs.begin(), xs.end(), X.begin() + 1);
  std::copy(ys.begin(), ys.end(), Y.begin() + 1);
  std::copy(ws.begin(), ws.end(), W.begin() + 1);
  std::vector<Real> A(n + 2), B(n + 2), C(n + 2), D(n + 2);
  std::vector<Real> r(n + 2), r1(n + 2), r2(n + 2), t(n + 2), t1(n + 2), u(n + 2), v(n + 2);

  Real p = 0;
  Real h = X[2] - X[1];
  Real f = (Y[2] - Y[1]) / h;
  Real g = 0;
  Real e = 0;
  for (std::size_t i = 2; i <= n - 1; ++i) {
    g = h;
    h = X[i + 1] - X[i];
    e = f;
    f = (Y[i + 1] - Y[i]) / h;
    A[i] = f - e;
    t[i] = 2 * (g + h) / 3;
    t1[i] = h / 3;
    r2[i] = W[i - 1] / g;
    r[i] = W[i + 1] / h;
    r1[i] = -W[i] / g - W[i] / h;
  }
  for (std::size_t i = 2; i <= n - 1; ++i) {
    B[i] = r[i] * r[i] + r1[i] * r1[i] + r2[i] * r2[i];
    C[i] = r[i] * r1[i + 1] + r1[i] * r2[i + 1];
    D[i] = r[i] * r2[i + 2];
  }
  Real f2 = -s;

  for (int iteration = 1;; ++iteration) {
    // Factor the band matrix for this p and solve for u.
    for (std::size_t i = 2; i <= n - 1; ++i) {
      r1[i - 1] = f * r[i - 1];
      r2[i - 2] = g * r[i - 2];
      r[i] = 1 / (p * B[i] + t[i] - f * r1[i - 1] - g * r2[i - 2]);
      u[i] = A[i] - r1[i - 1] * u[i - 1] - r2[i - 2] * u[i - 2];
      f = p * C[i] + t1[i] - h * r1[i - 1];
      g = h;
      h = D[i] * p;
    }
    for (std::size_t i = n - 1; i >= 2; --i) {
      u[i] = r[i] * u[i] - r1[i] * u[i + 1] - r2[i] * u[i + 2];
    }
    e = h = 0;
    for (std::size_t i = 1; i <= n - 1; ++i) {
      g = h;
      h = (u[i + 1] - u[i]) / (X[i + 1] - X[i]);
      v[i] = (h - g) * W[i] * W[i];
      e = e + v[i] * (h - g);
    }
    g = v[n] = -h * W[n] * W[n];
    e = e - g * h;
    g = f2;
    f2 = e * p * p;
    if (f2 >= s || f2 <= g || !std::isfinite(f2)) break;

    f = 0;
    h = (v[2] - v[1]) / (X[2] - X[1]);
    for (std::size_t i = 2; i <= n - 1; ++i) {
      g = h;
      h = (v[i + 1] - v[i]) / (X[i + 1] - X[i]);
      g = h - g - r1[i - 1] * r[i - 1] - r2[i - 2] * r[i - 2];
      f = f + g * r[i] * g;
      r[i] = g;
    }
    h = e - p * f;
    if (h <= 0) break;
    // The x values increase, so the positive root is the one.
    const Real next = p + (s - f2) / ((std::sqrt(s / e) + p) * h);
    // u and v belong to the current p; stop with them rather than step to a p that is not
    // finite or iterate without end.
    if (!std::isfinite(next) || iteration >= MaxIterations) break;
    p = next;
  }

  for (std::size_t i = 1; i <= n; ++i) {
    A[i] = Y[i] - p * v[i];
    C[i] = u[i];
  }
  for (std::size_t i = 1; i <= n - 1; ++i) {
    h = X[i + 1] - X[i];
    D[i] = (C[i + 1] - C[i]) / (3 * h);
    B[i] = (A[i + 1] - A[i]) / h - (h * D[i] + C[i]) * h;
  }
  B[n] = D[n] = 0;

  coeff.a.assign(A.begin() + 1, A.begin() + 1 + static_cast<std::ptrdiff_t>(n));
  coeff.b.assign(B.begin() + 1, B.begin() + 1 + static_cast<std::ptrdiff_t>(n));
  coeff.c.assign(C.begin() + 1, C.begin() + 1 + static_cast<std::ptrdiff_t>(n));
  coeff.d.assign(D.begin() + 1, D.begin() + 1 + static_cast<std::ptrdiff_t>(n));
  return true;
}

Real SplineValue(Real t, std::span<const Real> x, const SplineCoefficients& coeff) {
  const std::size_t n = x.size();
  if (n == 0 || coeff.a.size() != n) return 0;
  if (n == 1) return coeff.a[0];
  if (t > x[n - 1]) t = x[n - 1];
  // The first interval [x[i], x[i+1]] holding t: a knot belongs to the interval on its left.
  const auto knot = std::lower_bound(x.begin() + 1, x.end() - 1, t);
  const auto i = static_cast<std::size_t>(knot - x.begin()) - 1;
  const Real d = t - x[i];
  return ((coeff.d[i] * d + coeff.c[i]) * d + coeff.b[i]) * d + coeff.a[i];
}

void DrawSpline(const Spectrum& spectrum) {
  const std::uint32_t count = spectrum.Count();
  if (count < 3) return;

  std::uint32_t nonRising = 0;
  std::uint32_t nonFalling = 0;
  {
    bool first = true;
    double previous = 0.0;
    for (const DataPoint& point : spectrum) {
      if (!first) {
        if (point.x <= previous) ++nonRising;
        if (point.x >= previous) ++nonFalling;
      }
      previous = point.x;
      first = false;
    }
  }
  const double againstUp = static_cast<double>(nonRising) / count;
  const double againstDown = static_cast<double>(nonFalling) / count;
  if (againstUp > DirectionTolerance && againstDown > DirectionTolerance) return;
  const int dir = againstUp <= DirectionTolerance ? 1 : -1;

  std::vector<Real> X, Y;
  SplineCoefficients coeff;
  try {
    X.reserve(count);
    Y.reserve(count);
    // With dir = -1 the negated axis values increase. Points that would break the strict
    // increase are skipped, and so are points whose axis value is not finite (a logarithm
    // of a value that is not positive), which no curve can pass through.
    for (const DataPoint& point : spectrum) {
      const Real vx = static_cast<Real>(AxisX(point.x)) * dir;
      const Real vy = AxisY(point.y);
      if (!std::isfinite(vx) || !std::isfinite(vy)) continue;
      if (!X.empty() && !(vx > X.back())) continue;
      X.push_back(vx);
      Y.push_back(vy);
    }
    if (X.size() < 2) return;
    const std::vector<Real> W(X.size(), 1.0L);
    if (!SmoothSpline(X, Y, W, spectrum.smoothing, coeff)) return;
  } catch (const std::bad_alloc&) {
    return;  // too little memory: no spline, as for a spectrum that cannot have one
  }

  const std::uint32_t steps = spectrum.splinePoints;
  if (steps == 0) return;
  const Real x1 = X.front();
  const Real step = (X.back() - x1) / steps;
  const Real xMul = spectrum.xMultiplier;
  const Real xOff = spectrum.xOffset;
  const Real yMul = spectrum.yMultiplier;
  const Real yOff = spectrum.yOffset;

  const PlotArea area = ThePlotArea();
  platform::SetViewPort(area.left, area.top, area.right, area.bottom, true);
  auto curveX = [&](Real t) { return static_cast<double>(t * dir * xMul + xOff); };
  auto curveY = [&](Real t) { return static_cast<double>(SplineValue(t, X, coeff) * yMul + yOff); };

  double x = curveX(x1);
  double y = curveY(x1);
  platform::MoveTo(ScreenX(x), ScreenY(y));
  PlotMoveTo(x, y);
  bool outside = false;
  // Counted in 32 bits: every one of up to 65535 steps is drawn.
  for (std::uint32_t j = 1; j <= steps; ++j) {
    const Real t = x1 + j * step;
    x = curveX(t);
    y = curveY(t);
    platform::LineTo(ScreenX(x), ScreenY(y));
    if (IsSoftClipped(x, y)) {
      PlotMoveTo(x, y);
      outside = true;
    } else if (outside) {
      PlotMoveTo(x, y);
      outside = false;
    } else {
      PlotDrawTo(x, y);
    }
  }
  platform::SetViewPort(area.left, area.top, area.right, area.bottom, false);
}

}  // namespace kurvomat
