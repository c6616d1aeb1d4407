// 128-bit integer helpers of the rasterisers: products of two 64-bit coordinate spans appear
// in clipping bounds and polygon crossings.
#pragma once

namespace platform {

__extension__ typedef __int128 Wide;

// Divisions rounding toward minus and plus infinity; the divisor is positive.
inline Wide FloorDiv(Wide a, Wide b) {
  Wide q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}
inline Wide CeilDiv(Wide a, Wide b) { return -FloorDiv(-a, b); }

}  // namespace platform
