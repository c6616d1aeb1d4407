// Clipped Bresenham lines: an exact closed form of the pixel sequence lets a clipped line start
// at its first visible pixel with the error term and pattern phase it would have there.
#include "platform/raster_line.h"

#include <algorithm>

#include "platform/wide_math.h"

namespace platform {

namespace {

std::uint16_t RotateLeft(std::uint16_t bits, unsigned by) {
  by &= 15u;
  if (by == 0) return bits;
  return static_cast<std::uint16_t>((bits << by) | (bits >> (16u - by)));
}

// The line in major/minor terms. Pixel i (0 <= i <= majorSpan) lies at major coordinate
// majorStart + majorDir * i and at minor offset m(i) = floor((2 i minorSpan + majorSpan) /
// (2 majorSpan)) from the minor start, that is i * minorSpan / majorSpan rounded, halves
// toward the end point. Bresenham's error term is the remainder of that division.
struct Geometry {
  bool xMajor = true;
  std::int64_t majorStart = 0, minorStart = 0;
  int majorDir = 1, minorDir = 1;
  std::int64_t majorSpan = 0, minorSpan = 0;
};

struct Walker {
  std::uint8_t* pixels;
  std::int64_t majorStep, minorStep;
  std::int64_t twoMinor, twoMajor;
  // Whole words, not bytes: two byte stores read back as one word stall store forwarding.
  std::uint32_t colour;
  std::uint32_t xorKeep;  // 0xFF in exclusive-or mode: the old pixel is kept, the ink mixed in
};

// The pixel loop: no clipping tests, no calls and no data-dependent branches (pattern bits,
// write mode and minor steps become masks), as short random segments would mispredict them;
// the caller has cut the range to the visible part. thickStep is the index distance of the two
// neighbour pixels of a thick line, or 0.
template <bool Overwrite>
inline void WalkPixels(const Walker& w, std::int64_t index, std::int64_t error,
                       std::int64_t count, std::uint16_t bits, std::int64_t thickStep) {
  std::uint8_t* const pixels = w.pixels;
  const auto colour = static_cast<std::uint8_t>(w.colour);
  for (;;) {
    if constexpr (Overwrite) {
      // Solid lines in copy mode only store: no read of the old pixel to wait for.
      pixels[index] = colour;
      if (thickStep != 0) {
        pixels[index - thickStep] = colour;
        pixels[index + thickStep] = colour;
      }
    } else {
      const auto mask = static_cast<std::uint8_t>(0u - (bits >> 15));
      const auto keep = static_cast<std::uint8_t>(~mask | w.xorKeep);
      const auto ink = static_cast<std::uint8_t>(colour & mask);
      pixels[index] = static_cast<std::uint8_t>((pixels[index] & keep) ^ ink);
      if (thickStep != 0) {
        pixels[index - thickStep] =
            static_cast<std::uint8_t>((pixels[index - thickStep] & keep) ^ ink);
        pixels[index + thickStep] =
            static_cast<std::uint8_t>((pixels[index + thickStep] & keep) ^ ink);
      }
      bits = static_cast<std::uint16_t>((bits << 1) | (bits >> 15));
    }
    if (--count == 0) return;
    index += w.majorStep;
    error += w.twoMinor;
    const std::int64_t step = error >= w.twoMajor ? -1 : 0;
    error -= w.twoMajor & step;
    index += w.minorStep & step;
  }
}

inline void Walk(const Walker& w, std::int64_t index, std::int64_t error, std::int64_t count,
                 std::uint16_t bits, std::int64_t thickStep) {
  if (bits == 0xFFFF && w.xorKeep == 0) {
    WalkPixels<true>(w, index, error, count, bits, thickStep);
  } else {
    WalkPixels<false>(w, index, error, count, bits, thickStep);
  }
}

// The range [first, last] of pixel numbers whose pixels lie in the clip rectangle, for the
// line shifted to minorStart; false when none does. Both coordinates are monotonic in i, so the
// range is an interval.
bool VisibleRange(const Geometry& g, std::int64_t minorStart, const ClipRect& clip,
                  std::int64_t& first, std::int64_t& last) {
  const Wide majorLo = g.xMajor ? clip.left : clip.top;
  const Wide majorHi = g.xMajor ? clip.right : clip.bottom;
  const Wide minorLo = g.xMajor ? clip.top : clip.left;
  const Wide minorHi = g.xMajor ? clip.bottom : clip.right;
  Wide lo = 0;
  Wide hi = g.majorSpan;
  if (g.majorDir > 0) {
    lo = std::max(lo, majorLo - g.majorStart);
    hi = std::min(hi, majorHi - g.majorStart);
  } else {
    lo = std::max(lo, g.majorStart - majorHi);
    hi = std::min(hi, g.majorStart - majorLo);
  }
  if (lo > hi) return false;
  // Allowed minor offsets k, as seen from the start in the line's minor direction.
  const Wide kLo = g.minorDir > 0 ? minorLo - minorStart : minorStart - minorHi;
  const Wide kHi = g.minorDir > 0 ? minorHi - minorStart : minorStart - minorLo;
  if (g.minorSpan == 0) {
    if (kLo > 0 || kHi < 0) return false;
  } else {
    // m(i) >= kLo  <=>  2 i minorSpan + majorSpan >= 2 majorSpan kLo;
    // m(i) <= kHi  <=>  2 i minorSpan + majorSpan <  2 majorSpan (kHi + 1).
    const Wide twoMajor = Wide{2} * g.majorSpan;
    const Wide twoMinor = Wide{2} * g.minorSpan;
    lo = std::max(lo, CeilDiv(twoMajor * kLo - g.majorSpan, twoMinor));
    hi = std::min(hi, CeilDiv(twoMajor * (kHi + 1) - g.majorSpan, twoMinor) - 1);
  }
  if (lo > hi) return false;
  first = static_cast<std::int64_t>(lo);
  last = static_cast<std::int64_t>(hi);
  return true;
}

// Lines that cross the clip rectangle's border: each of the (up to three) pixel rows of the
// line starts at its first visible pixel with the error term and pattern phase of that pixel.
[[gnu::noinline]] void ClippedLine(const RasterTarget& target, const ClipRect& clip,
                                   const LinePen& pen, const Walker& w, std::int64_t x1,
                                   std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  if (clip.left > clip.right || clip.top > clip.bottom) return;
  Geometry g;
  const std::int64_t dx = x2 >= x1 ? x2 - x1 : x1 - x2;
  const std::int64_t dy = y2 >= y1 ? y2 - y1 : y1 - y2;
  g.xMajor = dx >= dy;
  g.majorStart = g.xMajor ? x1 : y1;
  g.minorStart = g.xMajor ? y1 : x1;
  g.majorDir = (g.xMajor ? x2 >= x1 : y2 >= y1) ? 1 : -1;
  g.minorDir = (g.xMajor ? y2 >= y1 : x2 >= x1) ? 1 : -1;
  g.majorSpan = g.xMajor ? dx : dy;
  g.minorSpan = g.xMajor ? dy : dx;
  const int lastOffset = pen.thick ? 1 : 0;
  for (int offset = -lastOffset; offset <= lastOffset; ++offset) {
    const std::int64_t minorStart = g.minorStart + offset;
    std::int64_t first = 0, last = 0;
    if (!VisibleRange(g, minorStart, clip, first, last)) continue;
    std::int64_t minorOffset = 0;
    std::int64_t error = 0;
    if (g.majorSpan > 0) {
      const Wide numerator = Wide{2} * first * g.minorSpan + g.majorSpan;
      const Wide denominator = Wide{2} * g.majorSpan;
      minorOffset = static_cast<std::int64_t>(numerator / denominator);
      error = static_cast<std::int64_t>(numerator % denominator);
    }
    const std::int64_t major = g.majorStart + g.majorDir * first;
    const std::int64_t minor = minorStart + g.minorDir * minorOffset;
    const std::int64_t x = g.xMajor ? major : minor;
    const std::int64_t y = g.xMajor ? minor : major;
    Walk(w, y * target.width + x, error, last - first + 1,
         RotateLeft(pen.pattern, static_cast<unsigned>(first & 15)), 0);
  }
}

}  // namespace

// The pixel sequence: pixel i (0 <= i <= major span) steps i times along the major axis and
// m(i) times along the minor one (see Geometry); Bresenham's loop produces exactly that.
void RasterLine(const RasterTarget& target, const ClipRect& clip, const LinePen& pen,
                std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  if (pen.pattern == 0) return;
  const std::int64_t width = target.width;
  // A thin solid vertical line in copy mode (the column spans of dense spectra, thousands a
  // picture) lights its column between its ends, cut to the clip rectangle: only the stores.
  if (x1 == x2 && pen.pattern == 0xFFFF && !pen.thick && !pen.xorMode) {
    if (x1 < clip.left || x1 > clip.right) return;
    const std::int64_t top = std::max(std::min(y1, y2), clip.top);
    const std::int64_t bottom = std::min(std::max(y1, y2), clip.bottom);
    if (top > bottom) return;
    std::uint8_t* pixel = target.pixels + top * width + x1;
    for (std::int64_t n = bottom - top + 1; n > 0; --n, pixel += width) *pixel = pen.colour;
    return;
  }
  // Signs and the choice of the major axis as all-ones/zero masks: short segments in random
  // directions would mispredict branches on them.
  const std::int64_t dx = x2 - x1, dy = y2 - y1;
  const std::int64_t xSign = dx >> 63, ySign = dy >> 63;
  const std::int64_t adx = (dx ^ xSign) - xSign, ady = (dy ^ ySign) - ySign;
  const std::int64_t xMajor = -static_cast<std::int64_t>(adx >= ady);
  const std::int64_t xStep = 1 | xSign;
  const std::int64_t yStep = (width ^ ySign) - ySign;
  const std::int64_t majorSpan = (adx & xMajor) | (ady & ~xMajor);
  const std::int64_t minorSpan = (ady & xMajor) | (adx & ~xMajor);
  const Walker w{target.pixels,
                 (xStep & xMajor) | (yStep & ~xMajor),
                 (yStep & xMajor) | (xStep & ~xMajor),
                 2 * minorSpan,
                 2 * majorSpan,
                 pen.colour,
                 pen.xorMode ? 0xFFu : 0u};

  // A thick line is the line itself and its two neighbours across the minor axis; each pixel
  // number i then covers three distinct pixels in one major row or column.
  const std::int64_t thick = pen.thick ? 1 : 0;
  const std::int64_t thickX = thick & ~xMajor;
  const std::int64_t thickY = thick & xMajor;
  const std::int64_t minX = (x1 & ~xSign) | (x2 & xSign), maxX = (x2 & ~xSign) | (x1 & xSign);
  const std::int64_t minY = (y1 & ~ySign) | (y2 & ySign), maxY = (y2 & ~ySign) | (y1 & ySign);
  const bool inside = (minX - thickX >= clip.left) & (maxX + thickX <= clip.right) &
                      (minY - thickY >= clip.top) & (maxY + thickY <= clip.bottom);
  if (inside) {
    const std::int64_t thickStep = ((width & xMajor) | (1 & ~xMajor)) & -thick;
    Walk(w, y1 * width + x1, majorSpan, majorSpan + 1, pen.pattern, thickStep);
    return;
  }
  ClippedLine(target, clip, pen, w, x1, y1, x2, y2);
}

}  // namespace platform
