// The 6-byte real in which Termwerk stores every value: exponent byte with bias 129 (0 means
// zero), 39 mantissa bits behind an implied leading 1, sign in the top bit of the last byte.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace termwerk {

// Arithmetic is done in long double (80-bit extended on x86-64); a value is rounded to this
// form whenever it is stored.
class Real48 {
 public:
  // Largest magnitude: 2^126 * (2 - 2^-39), about 1.7e38. Smallest non-zero: 2^-128.
  static constexpr long double Max = 0x1.fffffffffep126L;
  static constexpr long double MinPositive = 0x1p-128L;

  constexpr Real48() = default;

  // Rounds to nearest (ties to even). Magnitudes below the smallest non-zero value become 0;
  // a magnitude beyond Max, an infinity or a NaN sets `overflow` and gives 0.
  static Real48 Round(long double value, bool& overflow);
  // For values known to fit (constants, copies); out-of-range values give 0.
  static Real48 FromFitting(long double value);

  // Exact: every 6-byte value is a long double. Inline, since searches call it per step.
  long double Value() const {
    if (bytes_[0] == 0) return 0.0L;
    std::uint64_t bits = 0;
    std::memcpy(&bits, bytes_.data() + 1, 5);  // little-endian, as the format
    const std::uint64_t sign = bits >> 39;
    // Extended: 64-bit mantissa with its integer bit, then sign and 15-bit exponent.
    const std::uint64_t mantissa = ((bits & ((std::uint64_t{1} << 39) - 1)) | (std::uint64_t{1} << 39)) << 24;
    const std::uint16_t top = static_cast<std::uint16_t>((sign << 15) | (bytes_[0] - 129u + 16383u));
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &mantissa, 8);
    std::memcpy(raw + 8, &top, 2);
    long double value;
    std::memcpy(&value, raw, sizeof value);
    return value;
  }
  bool IsZero() const { return bytes_[0] == 0; }

  // Byte 0 exponent, bytes 1..5 the mantissa least significant first, bit 7 of byte 5 sign.
  const std::array<std::uint8_t, 6>& Bytes() const { return bytes_; }
  static Real48 FromBytes(const std::array<std::uint8_t, 6>& bytes);

  friend bool operator==(const Real48&, const Real48&) = default;

 private:
  std::array<std::uint8_t, 6> bytes_{};
};

static_assert(sizeof(Real48) == 6, "stored as exactly six bytes");

}  // namespace termwerk
