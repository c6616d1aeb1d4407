// The mapping of axis values to pixels of the plot rectangle and the soft-clip test, as
// DisplayParams computes them, inlined for the loops over every point of a spectrum.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kurvomat/output/device_round.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"

namespace kurvomat {

// Gives exactly the pixels of DisplayParams::ScreenX and ScreenY (the same operations in the
// same order, the same clamping to 16 bits, NaN as 0), without a library call per value.
//
// A division per coordinate is most of the cost of a dense spectrum, so the value is first
// worked out with one multiplication by width / range. That product differs from the divided
// one by a few units in the last place (at most 5 * 2^-53 of it), which can change the pixel
// only when the value lies that close to half a pixel; such values, and NaN, are worked out
// again the exact way. Within +-32769 pixels the difference is below 2^-35 of a pixel, so a
// margin of 2^-30 is ample; farther out both values are held at the same end. A range whose
// reciprocal is not finite (zero, tiny, NaN) always takes the exact way.
class ScreenMapping {
 public:
  ScreenMapping(const DisplayParams& p, const PlotArea& area)
      : xMin(p.XMin),
        xRange(p.XMax - p.XMin),
        yMin(p.YMin),
        yRange(p.YMax - p.YMin),
        w(area.Width()),
        h(area.Height()),
        xScale(FiniteOrNaN(w / xRange)),
        yScale(FiniteOrNaN(h / yRange)) {}

  std::int16_t X(double v) const {
    std::int16_t pixel;
    if (FastRound((v - xMin) * xScale, pixel)) [[likely]]
      return pixel;
    return RoundPixel((v - xMin) / xRange * w);
  }
  std::int16_t Y(double v) const {
    std::int16_t inner;
    if (!FastRound((v - yMin) * yScale, inner)) [[unlikely]] {
      inner = RoundPixel((v - yMin) / yRange * h);
    }
    return FromInner(inner);
  }

  // X and Y of n values at once, written so the compiler can work on several at a time; the
  // rare values near half a pixel are redone one by one.
  void Xs(const double* v, std::int16_t* pixels, std::size_t n) const {
    if (!Fast(v, xMin, xScale, pixels, n)) {
      for (std::size_t i = 0; i < n; ++i) pixels[i] = X(v[i]);
    }
  }
  void Ys(const double* v, std::int16_t* pixels, std::size_t n) const {
    if (!Fast(v, yMin, yScale, pixels, n)) {
      for (std::size_t i = 0; i < n; ++i) pixels[i] = Y(v[i]);
      return;
    }
    for (std::size_t i = 0; i < n; ++i) pixels[i] = FromInner(pixels[i]);
  }

#if defined(__SSE2__)
  // X and Y of one point whose axis values are the low and high half of xy, both worked out
  // at once; a value near half a pixel (or NaN) is done the exact way.
  void XY(__m128d xy, std::int16_t& px, std::int16_t& py) const {
    const __m128d mins = _mm_set_pd(yMin, xMin);
    const __m128d scales = _mm_set_pd(yScale, xScale);
    __m128d held = _mm_mul_pd(_mm_sub_pd(xy, mins), scales);
    held = _mm_min_pd(_mm_set1_pd(32767.0), _mm_max_pd(_mm_set1_pd(-32768.0), held));
    const __m128d magic = _mm_set1_pd(Magic);
    const __m128d rounded = _mm_sub_pd(_mm_add_pd(held, magic), magic);
    const __m128d off = _mm_andnot_pd(_mm_set1_pd(-0.0), _mm_sub_pd(held, rounded));
    if (_mm_movemask_pd(_mm_cmplt_pd(off, _mm_set1_pd(Margin))) != 3) [[unlikely]] {
      alignas(16) double values[2];
      _mm_store_pd(values, xy);
      px = X(values[0]);
      py = Y(values[1]);
      return;
    }
    const __m128i whole = _mm_cvttpd_epi32(rounded);
    px = static_cast<std::int16_t>(_mm_cvtsi128_si32(whole));
    py = FromInner(static_cast<std::int16_t>(_mm_cvtsi128_si32(_mm_srli_si128(whole, 4))));
  }
#endif

 private:
  static constexpr double Magic = 6755399441055744.0;  // 1.5 * 2^52: rounds halves to even
  static constexpr double Margin = 0.5 - 0x1p-30;

  // A range too small for its reciprocal to be finite leaves every value to the exact way.
  static double FiniteOrNaN(double scale) {
    return std::isfinite(scale) ? scale : std::numeric_limits<double>::quiet_NaN();
  }
  // The value held in 16 bits, the way RoundPixel holds it before rounding; NaN stays NaN.
  static double Hold(double v) {
    v = -32768.0 > v ? -32768.0 : v;
    return 32767.0 < v ? 32767.0 : v;
  }
  // The pixel of an approximate value, unless the value is too close to half a pixel (or
  // NaN) to be sure of it.
  static bool FastRound(double v, std::int16_t& pixel) {
    v = Hold(v);
    const double rounded = (v + Magic) - Magic;
    const double off = v - rounded;
    if (!(off < Margin && off > -Margin)) return false;  // also false for NaN
    pixel = static_cast<std::int16_t>(static_cast<std::int32_t>(rounded));
    return true;
  }
  // All n pixels the approximate way; false when any of them needs the exact way.
  static bool Fast(const double* v, double min, double scale, std::int16_t* pixels, std::size_t n) {
    std::size_t i = 0;
    bool sure = true;
#if defined(__SSE2__)
    // Two at a time; max and min hand NaN through as the scalar Hold does.
    const __m128d lows = _mm_set1_pd(-32768.0);
    const __m128d highs = _mm_set1_pd(32767.0);
    const __m128d magic = _mm_set1_pd(Magic);
    const __m128d margin = _mm_set1_pd(Margin);
    const __m128d sign = _mm_set1_pd(-0.0);
    const __m128d mins = _mm_set1_pd(min);
    const __m128d scales = _mm_set1_pd(scale);
    int near = 3;
    for (; i + 2 <= n; i += 2) {
      __m128d held = _mm_mul_pd(_mm_sub_pd(_mm_loadu_pd(v + i), mins), scales);
      held = _mm_min_pd(highs, _mm_max_pd(lows, held));
      const __m128d rounded = _mm_sub_pd(_mm_add_pd(held, magic), magic);
      const __m128d inside = _mm_cmplt_pd(_mm_andnot_pd(sign, _mm_sub_pd(held, rounded)), margin);
      near &= _mm_movemask_pd(inside);
      const __m128i whole = _mm_cvttpd_epi32(_mm_and_pd(rounded, inside));
      pixels[i] = static_cast<std::int16_t>(_mm_cvtsi128_si32(whole));
      pixels[i + 1] = static_cast<std::int16_t>(_mm_cvtsi128_si32(_mm_srli_si128(whole, 4)));
    }
    sure = near == 3;
#endif
    for (; i < n; ++i) sure &= FastRound((v[i] - min) * scale, pixels[i]);
    return sure;
  }
  // h less a 16-bit pixel is an exact integer: holding it in 16 bits is all that is left.
  std::int16_t FromInner(std::int16_t inner) const {
    return static_cast<std::int16_t>(static_cast<std::int32_t>(Hold(h - inner)));
  }

  double xMin;
  double xRange;
  double yMin;
  double yRange;
  double w;
  double h;
  double xScale;
  double yScale;
};

// Gives exactly DisplayParams::IsSoftClipped: with SoftClip on, a point outside the axes
// (between their two ends, whichever way an axis runs; the ends themselves inside) is
// clipped, and so is a point that is not a number.
class SoftClipTest {
 public:
  explicit SoftClipTest(const DisplayParams& p)
      : on(p.SoftClip),
        xLow(p.XMin <= p.XMax ? p.XMin : p.XMax),
        xHigh(p.XMin <= p.XMax ? p.XMax : p.XMin),
        yLow(p.YMin <= p.YMax ? p.YMin : p.YMax),
        yHigh(p.YMin <= p.YMax ? p.YMax : p.YMin) {}

  bool Clipped(double x, double y) const {
    return on && !(x >= xLow && x <= xHigh && y >= yLow && y <= yHigh);
  }

 private:
  bool on;
  double xLow;
  double xHigh;
  double yLow;
  double yHigh;
};

}  // namespace kurvomat
