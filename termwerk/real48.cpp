// Conversion between long double and the 6-byte real, done on the bit fields of the x87
// extended format so that it stays exact and cheap (it runs for every stored value).
#include "termwerk/real48.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace termwerk {

static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended format");

namespace {

constexpr int ExtendedBias = 16383;
constexpr int Real48Bias = 129;
constexpr int DroppedBits = 64 - 40;  // 64-bit explicit mantissa -> 1 implied + 39 bits

struct Extended {
  std::uint64_t mantissa;  // bit 63 is the explicit integer bit
  int exponent;            // biased, 15 bits
  bool negative;
};

Extended Unpack(long double value) {
  unsigned char raw[sizeof(long double)] = {};
  std::memcpy(raw, &value, 10);
  Extended e{};
  std::memcpy(&e.mantissa, raw, 8);
  unsigned top = static_cast<unsigned>(raw[8]) | (static_cast<unsigned>(raw[9]) << 8);
  e.exponent = static_cast<int>(top & 0x7FFF);
  e.negative = (top & 0x8000) != 0;
  return e;
}

}  // namespace

Real48 Real48::Round(long double value, bool& overflow) {
  overflow = false;
  Real48 r;
  if (value == 0) return r;
  if (!std::isfinite(value)) {
    overflow = true;
    return r;
  }
  Extended e = Unpack(value);
  if (e.exponent == 0) return r;  // an extended denormal is far below the 6-byte range
  // Round the 64-bit mantissa to 40 bits, ties to even.
  std::uint64_t kept = e.mantissa >> DroppedBits;
  std::uint64_t rest = e.mantissa & ((std::uint64_t{1} << DroppedBits) - 1);
  constexpr std::uint64_t Half = std::uint64_t{1} << (DroppedBits - 1);
  if (rest > Half || (rest == Half && (kept & 1) != 0)) ++kept;
  int exponent = e.exponent - ExtendedBias + Real48Bias;
  if (kept == (std::uint64_t{1} << 40)) {
    kept >>= 1;
    ++exponent;
  }
  if (exponent < 1) return r;  // underflow: the format has no denormals
  if (exponent > 255) {
    overflow = true;
    return r;
  }
  std::uint64_t fraction = kept & ((std::uint64_t{1} << 39) - 1);
  if (e.negative) fraction |= std::uint64_t{1} << 39;
  r.bytes_[0] = static_cast<std::uint8_t>(exponent);
  std::memcpy(r.bytes_.data() + 1, &fraction, 5);  // little-endian, as the format
  return r;
}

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
