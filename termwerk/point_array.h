// PointArray: the value of every operand, number and intermediate result, as many points of
// 6-byte reals as the value has.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "termwerk/real48.h"

namespace termwerk {

// A number, and an operation between two non-spectra, holds this many points, all at x = 0;
// a constant field holds at most this many. Spectra from files have no such bound.
inline constexpr std::size_t FixedPointCount = 1000;

struct Point {
  Real48 x;
  Real48 y;
};

static_assert(sizeof(Point) == 12, "two 6-byte reals");

// Points are numbered from 1 as in the texts; At(i) takes 1 <= i <= Count().
struct PointArray {
  std::vector<Point> points;

  std::size_t Count() const { return points.size(); }
  Point& At(std::size_t i) { return points[i - 1]; }
  const Point& At(std::size_t i) const { return points[i - 1]; }
};

inline std::unique_ptr<PointArray> NewPointArray() { return std::make_unique<PointArray>(); }

}  // namespace termwerk
