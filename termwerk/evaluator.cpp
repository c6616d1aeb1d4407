// The evaluator. The tree is walked on an explicit stack (a chain of 5000 "+" is that deep),
// and only the arrays of the current path and its finished left siblings are alive.
#include "termwerk/evaluator.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "termwerk/calc_console.h"
#include "termwerk/operand_loader.h"
#include "termwerk/sci_text.h"
#include "termwerk/stop.h"

namespace termwerk {

namespace {

constexpr long double Tiny = 1e-32L;
constexpr long double Huge = 1e32L;

std::uint32_t TimeOfDayHundredths() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  auto seconds = static_cast<std::uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
  return seconds * 100 + static_cast<std::uint32_t>(now.tv_nsec / 10000000);
}

NoisClock noisClock = nullptr;

// The classic 32-bit linear congruential generator; Draw(n) gives 0 .. n-1.
class RandomSequence {
 public:
  explicit RandomSequence(std::uint32_t seed) : seed_(seed) {}
  std::uint32_t Draw(std::uint32_t n) {
    seed_ = seed_ * 134775813u + 1u;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed_) * n) >> 32);
  }

 private:
  std::uint32_t seed_;
};

void Warn(const char* what, const Real48& x) { OutLn(what + SciText(x.Value(), 23)); }

[[noreturn, gnu::noinline, gnu::cold]] void StopOutOfRange(const Real48& x) {
  Stop("Zahl au\xE1" "erhalb des Zahlenbereichs bei " + SciText(x.Value(), 23));
}

// The value as it is stored (Real48::FromRounded makes the stored form); a value beyond the
// range stops the run. Inline: a long double handed to a function goes through memory, which
// costs more per point than the rounding.
[[gnu::always_inline]] inline double Store(long double value, const Real48& x) {
  bool overflow = false;
  const double stored = Real48::Rounded(value, overflow);
  if (overflow) [[unlikely]] StopOutOfRange(x);
  return stored;
}

// a op b for the point at x, as it is stored; the divisor is compared with exactly 0.
[[gnu::always_inline]] inline double Combine(ArithOp op, long double a, long double b, const Real48& x) {
  switch (op) {
    case ArithOp::Add: return Store(a + b, x);
    case ArithOp::Sub: return Store(a - b, x);
    case ArithOp::Mul: return Store(a * b, x);
    case ArithOp::Div:
      if (b == 0) {
        Warn("Division durch 0 bei ", x);
        return Store(Tiny, x);
      }
      return Store(a / b, x);
  }
  return 0;
}

long double X(const PointArray& s, std::size_t i) { return s.At(i).x.Value(); }

std::size_t FindNearestIn(std::size_t lo, std::size_t hi, long double x, const PointArray& s,
                          long double tol) {
  while (true) {
    if ((hi > lo ? hi - lo : lo - hi) <= 1) {
      return std::fabs(X(s, lo) - x) <= std::fabs(X(s, hi) - x) ? lo : hi;
    }
    std::size_t mid = (lo + hi) / 2;
    if (std::fabs(X(s, mid) - x) <= tol) return mid;
    if (x > X(s, mid)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
}

// On the line through points a and b of s; equal x (a file that repeats a value) would divide
// by zero: the line is vertical there, and the mean of the two is taken.
long double OnLine(const PointArray& s, std::size_t a, std::size_t b, long double x) {
  const long double xa = X(s, a), xb = X(s, b);
  const long double ya = s.At(a).y.Value(), yb = s.At(b).y.Value();
  return xb == xa ? (ya + yb) / 2 : ya + (x - xa) / (xb - xa) * (yb - ya);
}

// The line of InterpolateAt: through the neighbours of the point the search finds near x.
long double SearchedLine(const PointArray& s, long double x, long double tol) {
  const std::size_t n = s.Count();
  const std::size_t l = FindNearestIn(1, n, x, s, tol);
  if (l == 1) return OnLine(s, 1, 2, x);
  if (l == n) return OnLine(s, n - 1, n, x);
  return x >= X(s, l) ? OnLine(s, l, l + 1, x) : OnLine(s, l - 1, l, x);
}

bool Rising(const PointArray& s) {
  for (std::size_t i = 2; i <= s.Count(); ++i) {
    if (X(s, i) < X(s, i - 1)) return false;
  }
  return true;
}

// The y of a spectrum with rising x and at least two points, at one x after another, on the
// line through the last point at or below x and the one behind it (the two outermost points
// beyond the ends). For x values that rise, as a grid's do, the pair only moves forward: one
// pass over the spectrum for the whole grid. A jump back or far ahead is found by bisection,
// so that no order of x values costs more than a search per value.
class RisingInterpolation {
 public:
  explicit RisingInterpolation(const PointArray& s) : s_(s) { Select(1); }

  long double At(long double x) {
    const std::size_t n = s_.Count();
    if (x >= xb_ && a_ + 1 < n) {
      // The right point is at or below x: the pair moves on, its right point becoming its
      // left, until the right point passes x or is the last.
      int steps = 0;
      do {
        ++a_;
        xa_ = xb_, ya_ = yb_;
        xb_ = X(s_, a_ + 1), yb_ = s_.At(a_ + 1).y.Value();
      } while (x >= xb_ && a_ + 1 < n && ++steps < MaxSteps);
      if (x >= xb_ && a_ + 1 < n) Select(PairAt(x));
    } else if (x < xa_ && a_ > 1) {
      Select(PairAt(x));
    }
    return xb_ == xa_ ? (ya_ + yb_) / 2 : ya_ + (x - xa_) / (xb_ - xa_) * (yb_ - ya_);
  }

 private:
  static constexpr int MaxSteps = 8;

  // The last point at or below x, kept between 1 and n - 1.
  std::size_t PairAt(long double x) const {
    auto above = std::upper_bound(s_.points.begin(), s_.points.end(), x,
                                  [](long double v, const Point& p) { return v < p.x.Value(); });
    const auto index = static_cast<std::size_t>(above - s_.points.begin());
    return std::clamp<std::size_t>(index, 1, s_.Count() - 1);
  }

  void Select(std::size_t a) {
    a_ = a;
    xa_ = X(s_, a), xb_ = X(s_, a + 1);
    ya_ = s_.At(a).y.Value(), yb_ = s_.At(a + 1).y.Value();
  }

  const PointArray& s_;
  std::size_t a_ = 1;
  long double xa_ = 0, xb_ = 0, ya_ = 0, yb_ = 0;
};

}  // namespace

// A rising other operand (every spectrum whose file rises) is walked once beside the grid; one
// whose x rise and fall is searched for each point.
void CombineSpectra(ArithOp op, const PointArray& l, const PointArray& r, PointArray& result) {
  result.points.clear();
  if (l.Count() == 0 || r.Count() == 0) return;
  const bool gridLeft = r.At(1).x.Value() <= l.At(1).x.Value();
  const PointArray& grid = gridLeft ? l : r;
  const PointArray& other = gridLeft ? r : l;
  const long double otherLast = X(other, other.Count());
  std::size_t count = grid.Count();
  if (otherLast < X(grid, grid.Count())) {
    count = FindNearestIn(1, grid.Count(), otherLast, grid, Tolerance(grid));
  }
  // Filled in place: a point put together first and then copied costs a stall per point.
  result.points.resize(count);
  auto combineAll = [&](auto&& valueAt) {
    for (std::size_t i = 1; i <= count; ++i) {
      const Point& g = grid.At(i);
      Point& out = result.At(i);
      const long double value = Store(valueAt(g.x.Value()), g.x);
      out.x = g.x;
      out.y = Real48::FromRounded(gridLeft ? Combine(op, g.y.Value(), value, g.x)
                                           : Combine(op, value, g.y.Value(), g.x));
    }
  };
  if (other.Count() == 1) {
    const long double only = other.At(1).y.Value();
    combineAll([only](long double) { return only; });
  } else if (Rising(other)) {
    RisingInterpolation line(other);
    combineAll([&line](long double x) { return line.At(x); });
  } else {
    const long double tol = Tolerance(other);
    combineAll([&other, tol](long double x) { return SearchedLine(other, x, tol); });
  }
}

namespace {

// A spectrum with a non-spectrum: the spectrum gives count and x. A non-spectrum has its fixed
// 1000 points; a longer spectrum takes them again from the first (they are all one value
// unless noise made them differ).
void CombineWithNonSpectrum(ArithOp op, const PointArray& l, const PointArray& r,
                            bool spectrumLeft, PointArray& result) {
  const PointArray& spectrum = spectrumLeft ? l : r;
  const PointArray& fixed = spectrumLeft ? r : l;
  const std::size_t count = spectrum.Count();
  result.points.resize(count);
  std::size_t j = 0;
  for (std::size_t i = 0; i < count; ++i, ++j) {
    if (j == fixed.Count()) j = 0;
    const Point& s = spectrum.points[i];
    Point& out = result.points[i];
    const long double f = fixed.points[j].y.Value();
    out.x = s.x;
    out.y = Real48::FromRounded(spectrumLeft ? Combine(op, s.y.Value(), f, s.x)
                                             : Combine(op, f, s.y.Value(), s.x));
  }
}

std::unique_ptr<PointArray> CombineNode(ExprNode& node, const PointArray& l, const PointArray& r) {
  const bool leftSpectrum = node.left->kind == NodeKind::Spectrum;
  const bool rightSpectrum = node.right->kind == NodeKind::Spectrum;
  auto result = NewPointArray();
  if (leftSpectrum && rightSpectrum) {
    CombineSpectra(node.op, l, r, *result);
  } else if (leftSpectrum || rightSpectrum) {
    CombineWithNonSpectrum(node.op, l, r, leftSpectrum, *result);
  } else {
    result->points.resize(FixedPointCount);
    for (std::size_t i = 0; i < FixedPointCount; ++i) {
      Point& out = result->points[i];
      out.y = Real48::FromRounded(Combine(node.op, l.points[i].y.Value(), r.points[i].y.Value(), out.x));
    }
  }
  if (leftSpectrum || rightSpectrum) node.kind = NodeKind::Spectrum;
  return result;
}

std::unique_ptr<PointArray> NumberArray(const Real48& number) {
  auto array = NewPointArray();
  array->points.assign(FixedPointCount, Point{Real48(), number});
  return array;
}

void ApplyFunctions(const ExprNode& node, PointArray& array) {
  for (GroupFunction function : node.groupFunctions) ApplyGroupFunction(function, array);
}

}  // namespace

void SetNoisClock(NoisClock clock) { noisClock = clock; }

long double Tolerance(const PointArray& s) {
  if (s.Count() == 0) return 0;
  long double range = X(s, s.Count()) - X(s, 1);
  return Real48::FromFitting(range / static_cast<long double>(s.Count()) * 0.05L).Value();
}

std::size_t FindNearest(std::size_t lo, std::size_t hi, long double x, const PointArray& s,
                        long double tol) {
  return FindNearestIn(lo, hi, x, s, tol);
}

long double InterpolateAt(const PointArray& s, long double x) {
  if (s.Count() == 0) return 0;
  if (s.Count() == 1) return s.At(1).y.Value();
  return Store(SearchedLine(s, x, Tolerance(s)), Real48::FromFitting(x));
}

void ApplyGroupFunction(GroupFunction function, PointArray& array) {
  if (function == GroupFunction::None) return;
  RandomSequence random(function == GroupFunction::Nois
                            ? (noisClock != nullptr ? noisClock() : TimeOfDayHundredths())
                            : 0);
  static const long double Ln10 = std::log(10.0L);
  for (Point& point : array.points) {
    const long double y = point.y.Value();
    long double value = y;
    switch (function) {
      case GroupFunction::None:
        break;
      case GroupFunction::Lg:
      case GroupFunction::Ln:
        if (y <= 0) {
          Warn(function == GroupFunction::Lg ? "Berechnung von Lg( <= 0) bei "
                                             : "Berechnung von Ln( <= 0) bei ",
               point.x);
          value = -Huge;
        } else {
          value = function == GroupFunction::Lg ? std::log(y) / Ln10 : std::log(y);
        }
        break;
      case GroupFunction::Exp:
        value = std::exp(y);
        break;
      case GroupFunction::Dxp:
        value = std::exp(y * Ln10);
        break;
      case GroupFunction::Sqr:
        value = y * y;
        break;
      case GroupFunction::Sqrt:
        if (y <= 0) {
          Warn("Berechnung von Sqrt( <= 0) bei ", point.x);
          value = 0;
        } else {
          value = std::sqrt(y);
        }
        break;
      case GroupFunction::Sin:
        value = std::sin(y);
        break;
      case GroupFunction::Cos:
        value = std::cos(y);
        break;
      case GroupFunction::Tan: {
        long double cosine = std::cos(y);
        if (cosine == 0) {
          Warn("Berechnung von Tan(k * pi/2) bei ", point.x);
          value = Huge;
        } else {
          value = std::sin(y) / cosine;
        }
        break;
      }
      case GroupFunction::Atan:
        value = std::atan(y);
        break;
      case GroupFunction::Nois:
        value = y * (static_cast<long double>(random.Draw(20000)) - 10000) / 10000;
        break;
    }
    point.y = Real48::FromRounded(Store(value, point.x));
  }
}

std::unique_ptr<PointArray> Evaluate(ExprNode& root) {
  struct Step {
    ExprNode* node;
    int stage;  // 0 not started, 1 left running, 2 right running
    std::unique_ptr<PointArray> left;
  };
  std::vector<Step> steps;
  steps.push_back(Step{&root, 0, nullptr});
  std::unique_ptr<PointArray> value;
  while (!steps.empty()) {
    Step& step = steps.back();
    ExprNode& node = *step.node;
    if (step.stage == 0 && node.kind != NodeKind::Operation) {
      value = node.kind == NodeKind::Number ? NumberArray(node.number) : LoadOperand(*node.operand);
    } else if (step.stage == 0) {
      step.stage = 1;
      steps.push_back(Step{node.left.get(), 0, nullptr});
      continue;
    } else if (step.stage == 1) {
      step.left = std::move(value);
      step.stage = 2;
      steps.push_back(Step{node.right.get(), 0, nullptr});
      continue;
    } else {
      std::unique_ptr<PointArray> right = std::move(value);
      value = CombineNode(node, *step.left, *right);
    }
    ApplyFunctions(node, *value);
    steps.pop_back();
  }
  return value;
}

}  // namespace termwerk
