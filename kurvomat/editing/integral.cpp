// The integral of a spectrum between two limits against a straight baseline.
#include "kurvomat/editing/integral.h"

#include <utility>

#include "kurvomat/spectra/spectrum.h"

namespace kurvomat {

bool FindIntegralLimit(const Spectrum& spectrum, double x, double base, IntegralLimit& limit) {
  std::uint32_t index = 1;
  for (auto p = spectrum.begin(); p != spectrum.end(); ++p, ++index) {
    auto q = p;
    ++q;
    if (q == spectrum.end()) break;
    const bool rising = p->x <= x && x < q->x;
    const bool falling = p->x >= x && x > q->x;
    if (!rising && !falling) continue;
    limit.x = x;
    limit.base = base;
    limit.f = p->y + (q->y - p->y) * (x - p->x) / (q->x - p->x);
    limit.segment = index;
    limit.rising = rising;
    return true;
  }
  return false;
}

void OrderIntegralLimits(IntegralLimit& first, IntegralLimit& second) {
  bool exchange = first.segment > second.segment;
  if (first.segment == second.segment) {
    exchange = first.rising ? first.x > second.x : first.x < second.x;
  }
  if (exchange) std::swap(first, second);
}

std::vector<IntegralPoint> IntegralPath(const Spectrum& spectrum, const IntegralLimit& first,
                                        const IntegralLimit& second) {
  // Limits at the same x lie in the same segment (the first one holding x), so the points
  // between them, where the baseline is needed, never meet dx = 0; the test only keeps a
  // division by zero out.
  const double dx = second.x - first.x;
  const auto baseAt = [&](double x) {
    return dx != 0 ? first.base + (second.base - first.base) * (x - first.x) / dx : first.base;
  };
  std::vector<IntegralPoint> path;
  path.push_back({first.x, first.f, first.base});
  if (second.segment > first.segment) {
    path.reserve(second.segment - first.segment + 2);
    std::uint32_t index = 1;
    for (auto p = spectrum.begin(); p != spectrum.end() && index <= second.segment;
         ++p, ++index) {
      if (index <= first.segment) continue;
      path.push_back({p->x, p->y, baseAt(p->x)});
    }
  }
  path.push_back({second.x, second.f, second.base});
  return path;
}

double TrapezoidSum(std::span<const IntegralPoint> path) {
  double sum = 0.0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const IntegralPoint& a = path[i - 1];
    const IntegralPoint& b = path[i];
    sum += (b.x - a.x) * ((a.f - a.base) + (b.f - b.base)) / 2;
  }
  return sum;
}

}  // namespace kurvomat
