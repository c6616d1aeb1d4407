// PointArray: the value of every operand, number and intermediate result, room for exactly
// 1000 points of 6-byte reals.
#pragma once

#include <cstdint>
#include <memory>

#include "termwerk/real48.h"

namespace termwerk {

inline constexpr int PointCapacity = 1000;

struct Point {
  Real48 x;
  Real48 y;
};

// Points are numbered from 1 as in the texts; At(i) takes 1 <= i <= count. The points behind
// count are not initialised: an array is allocated per value, so filling them would only cost.
struct PointArray {
  std::int16_t count = 0;
  Point points[PointCapacity];

  Point& At(int i) { return points[i - 1]; }
  const Point& At(int i) const { return points[i - 1]; }
};

static_assert(sizeof(PointArray) == 12002, "a count and 1000 points of two 6-byte reals");

inline std::unique_ptr<PointArray> NewPointArray() {
  // make_unique_for_overwrite leaves the points alone; only the count is set.
  auto array = std::make_unique_for_overwrite<PointArray>();
  array->count = 0;
  return array;
}

}  // namespace termwerk
