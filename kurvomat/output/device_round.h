// Rounding of reals to device coordinates (pixels, plotter units): to the nearest integer,
// exact halves to the even neighbour; NaN gives 0 and results beyond the range are held at its
// ends, so broken values cannot overflow an integer. The one home of this rounding.
#pragma once

#include <cmath>
#include <cstdint>

namespace kurvomat {

inline std::int32_t RoundDevice(double v) {
  if (v > -2147483648.0 && v < 2147483647.0) {  // false for NaN
    // Adding and taking away 1.5 * 2^52 leaves v rounded to an integer in the default
    // rounding mode (halves to even), with no library call: plot files are mostly numbers.
    constexpr double Magic = 6755399441055744.0;
    return static_cast<std::int32_t>((v + Magic) - Magic);
  }
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return 0;
}

// Screen coordinates are 16 bits: the value is held in that range first (NaN as 0), which for
// every value gives the pixel that rounding and then holding would give.
inline std::int16_t RoundPixel(double v) {
  if (!(v >= -32768.0)) v = std::isnan(v) ? 0.0 : -32768.0;
  if (v > 32767.0) v = 32767.0;
  return static_cast<std::int16_t>(RoundDevice(v));
}

}  // namespace kurvomat
