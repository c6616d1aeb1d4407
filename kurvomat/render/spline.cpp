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

// Work arrays are kept from one spline to the next: every drawing pass splines each spectrum
// again, and fresh memory for 100,000 points costs more than the whole fit. Arrays for more
// points than this are given back at once.
constexpr std::size_t MaxKeptPoints = std::size_t{1} << 20;

std::vector<Real>& Workspace() {
  static std::vector<Real> work;
  return work;
}

// Indexes an array from 1, as the procedure numbers its points.
template <typename T>
class OneBased {
 public:
  explicit OneBased(T* data) : data_(data) {}
  T& operator[](std::size_t i) const { return data_[i - 1]; }

 private:
  T* data_;
};

// The points and coefficients of the last spline drawn, kept like the work arrays.
struct DrawBuffers {
  std::vector<Real> x, y, w;
  SplineCoefficients coeff;
};

DrawBuffers& Buffers() {
  static DrawBuffers buffers;
  return buffers;
}

}  // namespace

bool SmoothSpline(std::span<const Real> xs, std::span<const Real> ys, std::span<const Real> ws,
                  Real s, SplineCoefficients& coeff) {
  const std::size_t n = xs.size();
  if (n < 2 || ys.size() != n || ws.size() != n) {
    coeff.a.clear();
    coeff.b.clear();
    coeff.c.clear();
    coeff.d.clear();
    return false;
  }
  coeff.a.resize(n);
  coeff.b.resize(n);
  coeff.c.resize(n);
  coeff.d.resize(n);

  // Points numbered 1..n as in Reinsch's procedure. The coefficient arrays double as work
  // space for the band matrix; the working arrays have the places 0 and n + 1 as well.
  const OneBased<const Real> X(xs.data()), Y(ys.data()), W(ws.data());
  const OneBased<Real> A(coeff.a.data()), B(coeff.b.data()), C(coeff.c.data()),
      D(coeff.d.data());
  std::vector<Real>& work = Workspace();
  work.resize(7 * (n + 2));
  Real* const r = work.data();
  Real* const r1 = r + (n + 2);
  Real* const r2 = r1 + (n + 2);
  Real* const t = r2 + (n + 2);
  Real* const t1 = t + (n + 2);
  Real* const u = t1 + (n + 2);
  Real* const v = u + (n + 2);
  // Every other place is written before it is read (r1[1] and r2[0] by the first pass of
  // the factorisation), so the arrays left from the last call need no clearing.
  r[0] = r[1] = r1[n] = r2[n] = r2[n + 1] = u[0] = u[1] = u[n] = u[n + 1] = 0;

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
  if (n > MaxKeptPoints) std::vector<Real>().swap(work);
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
  if (count < 3 || spectrum.splinePoints == 0) return;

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

  const DisplayParams& params = TheDisplayParams();
  DrawBuffers& buffers = Buffers();
  std::vector<Real>& X = buffers.x;
  std::vector<Real>& Y = buffers.y;
  SplineCoefficients& coeff = buffers.coeff;
  X.clear();
  Y.clear();
  try {
    X.reserve(count);
    Y.reserve(count);
    // With dir = -1 the negated axis values increase. Points that would break the strict
    // increase are skipped, and so are points whose axis value is not finite (a logarithm
    // of a value that is not positive), which no curve can pass through.
    for (const DataPoint& point : spectrum) {
      const Real vx = static_cast<Real>(params.AxisX(point.x)) * dir;
      const Real vy = params.AxisY(point.y);
      if (!std::isfinite(vx) || !std::isfinite(vy)) continue;
      if (!X.empty() && !(vx > X.back())) continue;
      X.push_back(vx);
      Y.push_back(vy);
    }
    if (X.size() < 2) return;
    buffers.w.assign(X.size(), 1.0L);
    if (!SmoothSpline(X, Y, buffers.w, spectrum.smoothing, coeff)) return;
  } catch (const std::bad_alloc&) {
    buffers = DrawBuffers{};
    Workspace() = std::vector<Real>{};
    return;  // too little memory: no spline, as for a spectrum that cannot have one
  }

  const std::uint32_t steps = spectrum.splinePoints;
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
  platform::MoveTo(params.ScreenX(x, area), params.ScreenY(y, area));
  PlotMoveTo(x, y);
  bool outside = false;
  // Counted in 32 bits: every one of up to 65535 steps is drawn.
  for (std::uint32_t j = 1; j <= steps; ++j) {
    const Real t = x1 + j * step;
    x = curveX(t);
    y = curveY(t);
    platform::LineTo(params.ScreenX(x, area), params.ScreenY(y, area));
    PlotSoftClippedTo(x, y, params.IsSoftClipped(x, y), outside);
  }
  platform::SetViewPort(area.left, area.top, area.right, area.bottom, false);
  if (X.size() > MaxKeptPoints) buffers = DrawBuffers{};
}

void ReleaseSplineBuffers() {
  Workspace() = std::vector<Real>{};
  Buffers() = DrawBuffers{};
}

}  // namespace kurvomat
