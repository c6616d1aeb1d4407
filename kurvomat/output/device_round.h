// Rounding of reals to device coordinates (pixels, plotter units): to the nearest integer,
// exact halves to the even neighbour; NaN gives 0 and results beyond 32 bits are held at the
// ends of the range, so broken values cannot overflow an integer.
#pragma once

#include <cmath>
#include <cstdint>

namespace kurvomat {

inline std::int32_t RoundDevice(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);  // the default rounding mode: halves to even
  if (r >= 2147483647.0) return INT32_MAX;
  if (r <= -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(r);
}

}  // namespace kurvomat
