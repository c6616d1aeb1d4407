// The 6-byte real: the parts that are not inline.
#include "termwerk/real48.h"

#include <cfloat>

namespace termwerk {

static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended format");

Real48 Real48::FromFitting(long double value) {
  bool overflow = false;
  return Round(value, overflow);
}

Real48 Real48::FromBytes(const std::array<std::uint8_t, 6>& bytes) {
  Real48 r;
  r.bytes_ = bytes;
  if (r.bytes_[0] == 0) r.bytes_ = {};  // every zero reads as the one zero
  return r;
}

}  // namespace termwerk
