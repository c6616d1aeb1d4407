// The 6-byte real in which Termwerk stores every value: exponent byte with bias 129 (0 means
// zero), 39 mantissa bits behind an implied leading 1, sign in the top bit of the last byte.
#pragma once

#include <array>
#include <bit>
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
  // The double exponent bias (1023) less the 6-byte one (129).
  static constexpr std::uint64_t DoubleBiasShift = 1023 - 129;

  constexpr Real48() = default;

  // Rounds to nearest (ties to even). Magnitudes below the smallest non-zero value become 0;
  // a magnitude beyond Max, an infinity or a NaN sets `overflow` and gives 0.
  static Real48 Round(long double value, bool& overflow) {
    return FromRounded(Rounded(value, overflow));
  }
  // For values known to fit (constants, copies); out-of-range values give 0.
  static Real48 FromFitting(long double value);

  // The rounding of Round as a number: the value that Round(value).Value() gives, exact as a
  // double. For results that are computed with and stored later. Inline: it runs for every
  // value read and computed, and a long double argument passed through memory costs more
  // than the rounding.
  //
  // Rounding to 40 significant bits without taking the extended format apart: with E the
  // binary exponent of the value, adding C = 1.5 * 2^(E + 24) leaves a sum whose last mantissa
  // bit is worth 2^(E - 39), exactly the last of the 40 kept bits, so the extended addition
  // rounds to nearest with ties to even where the 6-byte form needs it, and subtracting C
  // again is exact. E comes from the value converted to double; when that conversion rounds up
  // to the next power of two, C doubles, and the value, which then lies within 2^-53 of that
  // power, still rounds to it. The rounded value fits a double exactly.
  static double Rounded(long double value, bool& overflow) {
    overflow = false;
    if (value == 0) return 0;
    const long double magnitude = value < 0 ? -value : value;
    const auto approx = static_cast<double>(magnitude);
    if (!(approx < 0x1p130)) {  // far beyond the range, an infinity or a NaN
      overflow = true;
      return 0;
    }
    const auto biased = std::bit_cast<std::uint64_t>(approx) >> 52;
    if (biased < 1023 - 130) return 0;  // far below the smallest value (and extended denormals)
    const long double shift = std::bit_cast<double>((biased + 24) << 52 | std::uint64_t{1} << 51);
    const auto rounded = static_cast<double>((magnitude + shift) - shift);
    const auto exponent = std::bit_cast<std::uint64_t>(rounded) >> 52;
    if (exponent < DoubleBiasShift + 1) return 0;  // underflow: the format has no denormals
    if (exponent > DoubleBiasShift + 255) {
      overflow = true;
      return 0;
    }
    return value < 0 ? -rounded : rounded;
  }

  // A value that Rounded gave, in the stored form. Inline and made of register operations,
  // so that a point is written straight to its place.
  static Real48 FromRounded(double rounded) {
    Real48 r;
    const auto bits = std::bit_cast<std::uint64_t>(rounded);
    const std::uint64_t exponent = (bits >> 52) & 0x7FF;
    if (exponent == 0) return r;
    const std::uint64_t fields = (exponent - DoubleBiasShift) |
                                 ((bits >> 13) & ((std::uint64_t{1} << 39) - 1)) << 8 |
                                 (bits >> 63) << 47;
    const auto low = static_cast<std::uint32_t>(fields);
    const auto high = static_cast<std::uint16_t>(fields >> 32);
    std::memcpy(r.bytes_.data(), &low, 4);  // little-endian, as the format
    std::memcpy(r.bytes_.data() + 4, &high, 2);
    return r;
  }

  // Exact: every 6-byte value is a double (40 significant bits, exponent 2^-128 .. 2^126), so
  // the value is put together in the bits of a double, with no trip through memory. Inline,
  // since every point of every operation reads its values.
  long double Value() const { return AsDouble(); }
  double AsDouble() const {
    // Two loads straight into registers: one 6-byte copy into a word would go through the
    // stack and stall the load that follows it.
    std::uint32_t low = 0;
    std::uint16_t high = 0;
    std::memcpy(&low, bytes_.data(), 4);  // little-endian, as the format
    std::memcpy(&high, bytes_.data() + 4, 2);
    const std::uint64_t raw = low | std::uint64_t{high} << 32;
    const std::uint64_t exponent = raw & 0xFF;
    if (exponent == 0) return 0.0;
    const std::uint64_t sign = (raw >> 47) & 1;
    const std::uint64_t fraction = (raw >> 8) & ((std::uint64_t{1} << 39) - 1);
    return std::bit_cast<double>(sign << 63 | (exponent + DoubleBiasShift) << 52 | fraction << 13);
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
