// The evaluator. The tree is walked on an explicit stack (a chain of 5000 "+" is that deep),
// and only the arrays of the current path and its finished left siblings are alive.
#include "termwerk/evaluator.h"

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

Real48 Store(long double value, const Real48& x) {
  bool overflow = false;
  Real48 stored = Real48::Round(value, overflow);
  if (overflow) Stop("Zahl au\xE1" "erhalb des Zahlenbereichs bei " + SciText(x.Value(), 23));
  return stored;
}

// a op b for the point at x; the divisor is compared with exactly 0.
Real48 Combine(ArithOp op, long double a, long double b, const Real48& x) {
  switch (op) {
    case ArithOp::Add: return Store(a + b, x);
    case ArithOp::Sub: return Store(a - b, x);
    case ArithOp::Mul: return Store(a * b, x);
    case ArithOp::Div:
      if (b == 0) {
        Warn("Division durch 0 bei ", x);
        return Real48::FromFitting(Tiny);
      }
      return Store(a / b, x);
  }
  return Real48();
}

// The x values of an array as long double, numbered from 1 like the points: a search reads
// each several times, and converting once keeps the steps cheap.
struct XValues {
  long double x[PointCapacity + 1];
  explicit XValues(const PointArray& s) {
    for (int i = 1; i <= s.count; ++i) x[i] = s.At(i).x.Value();
  }
};

int FindNearestIn(int lo, int hi, long double x, const long double* xs, long double tol) {
  while (true) {
    if (hi - lo <= 1 && lo - hi <= 1) {
      return std::fabs(xs[lo] - x) <= std::fabs(xs[hi] - x) ? lo : hi;
    }
    int mid = (lo + hi) / 2;
    if (std::fabs(xs[mid] - x) <= tol) return mid;
    if (x > xs[mid]) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
}

// `at` is x as a 6-byte real, for the message when the value leaves the range.
long double InterpolateWith(const PointArray& s, const XValues& xs, long double x,
                            const Real48& at, long double tol) {
  const int n = s.count;
  if (n == 1) return s.At(1).y.Value();
  int l = FindNearestIn(1, n, x, xs.x, tol);
  int a, b;
  if (l == 1) {
    a = 1, b = 2;
  } else if (l == n) {
    a = n - 1, b = n;
  } else if (x >= xs.x[l]) {
    a = l, b = l + 1;
  } else {
    a = l - 1, b = l;
  }
  const long double xa = xs.x[a], xb = xs.x[b];
  const long double ya = s.At(a).y.Value(), yb = s.At(b).y.Value();
  // Equal x (a file that repeats a value) would divide by zero: the line is vertical there.
  long double value = xb == xa ? (ya + yb) / 2 : ya + (x - xa) / (xb - xa) * (yb - ya);
  return Store(value, at).Value();
}

// Both operands are spectra: the grid of the one that starts at the larger x, cut where the
// other ends.
void CombineSpectra(ArithOp op, const PointArray& l, const PointArray& r, PointArray& result) {
  result.count = 0;
  if (l.count == 0 || r.count == 0) return;
  const bool gridLeft = r.At(1).x.Value() <= l.At(1).x.Value();
  const PointArray& grid = gridLeft ? l : r;
  const PointArray& other = gridLeft ? r : l;
  const long double otherLast = other.At(other.count).x.Value();
  int count = grid.count;
  if (otherLast < grid.At(grid.count).x.Value()) {
    auto gridX = std::make_unique<XValues>(grid);
    count = FindNearestIn(1, grid.count, otherLast, gridX->x, Tolerance(grid));
  }
  const long double otherTol = Tolerance(other);
  auto otherX = std::make_unique<XValues>(other);
  for (int i = 1; i <= count; ++i) {
    const Point& g = grid.At(i);
    long double value = InterpolateWith(other, *otherX, g.x.Value(), g.x, otherTol);
    Real48 y = gridLeft ? Combine(op, g.y.Value(), value, g.x) : Combine(op, value, g.y.Value(), g.x);
    result.At(i) = Point{g.x, y};
  }
  result.count = static_cast<std::int16_t>(count);
}

std::unique_ptr<PointArray> CombineNode(ExprNode& node, const PointArray& l, const PointArray& r) {
  const bool leftSpectrum = node.left->kind == NodeKind::Spectrum;
  const bool rightSpectrum = node.right->kind == NodeKind::Spectrum;
  auto result = NewPointArray();
  if (leftSpectrum && rightSpectrum) {
    CombineSpectra(node.op, l, r, *result);
  } else {
    // A spectrum gives count and x; a non-spectrum has 1000 points at x = 0.
    const PointArray& shape = leftSpectrum ? l : (rightSpectrum ? r : l);
    const int count = leftSpectrum || rightSpectrum ? shape.count : PointCapacity;
    for (int i = 1; i <= count; ++i) {
      const Real48& x = shape.At(i).x;
      result->At(i) = Point{x, Combine(node.op, l.At(i).y.Value(), r.At(i).y.Value(), x)};
    }
    result->count = static_cast<std::int16_t>(count);
  }
  if (leftSpectrum || rightSpectrum) node.kind = NodeKind::Spectrum;
  return result;
}

std::unique_ptr<PointArray> NumberArray(const Real48& number) {
  auto array = NewPointArray();
  const Point point{Real48(), number};
  std::fill(array->points, array->points + PointCapacity, point);
  array->count = PointCapacity;
  return array;
}

void ApplyFunctions(const ExprNode& node, PointArray& array) {
  for (GroupFunction function : node.groupFunctions) ApplyGroupFunction(function, array);
}

}  // namespace

void SetNoisClock(NoisClock clock) { noisClock = clock; }

long double Tolerance(const PointArray& s) {
  if (s.count == 0) return 0;
  long double range = s.At(s.count).x.Value() - s.At(1).x.Value();
  return Real48::FromFitting(range / s.count * 0.05L).Value();
}

int FindNearest(int lo, int hi, long double x, const PointArray& s, long double tol) {
  auto xs = std::make_unique<XValues>(s);
  return FindNearestIn(lo, hi, x, xs->x, tol);
}

long double InterpolateAt(const PointArray& s, long double x) {
  if (s.count == 0) return 0;
  auto xs = std::make_unique<XValues>(s);
  return InterpolateWith(s, *xs, x, Real48::FromFitting(x), Tolerance(s));
}

void ApplyGroupFunction(GroupFunction function, PointArray& array) {
  if (function == GroupFunction::None) return;
  RandomSequence random(function == GroupFunction::Nois
                            ? (noisClock != nullptr ? noisClock() : TimeOfDayHundredths())
                            : 0);
  static const long double Ln10 = std::log(10.0L);
  for (int i = 1; i <= array.count; ++i) {
    Point& point = array.At(i);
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
    point.y = Store(value, point.x);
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
