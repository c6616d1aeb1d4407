// Clipped Bresenham lines: an exact closed form of the pixel sequence lets a clipped line start
// at its first visible pixel with the error term and pattern phase it would have there.
#include "platform/raster_line.h"

#include <algorithm>

namespace platform {

namespace {

// 128 bits: products of two 64-bit coordinate spans appear in the clipping bounds.
__extension__ typedef __int128 Wide;

// Divisions rounding toward minus and plus infinity; the divisor is positive.
Wide FloorDiv(Wide a, Wide b) {
  Wide q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}
Wide CeilDiv(Wide a, Wide b) { return -FloorDiv(-a, b); }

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
  std::uint8_t colour;
};

// The pixel loop: no clipping tests, no calls; the caller has cut the range to the visible part.
template <bool Xor, bool Solid>
void Walk(const Walker& w, std::int64_t index, std::int64_t error, std::int64_t count,
          std::uint16_t bits) {
  std::uint8_t* const pixels = w.pixels;
  for (;;) {
    if (Solid || (bits & 0x8000u) != 0) {
      if constexpr (Xor) {
        pixels[index] ^= w.colour;
      } else {
        pixels[index] = w.colour;
      }
    }
    if (--count == 0) return;
    if constexpr (!Solid) bits = static_cast<std::uint16_t>((bits << 1) | (bits >> 15));
    index += w.majorStep;
    error += w.twoMinor;
    if (error >= w.twoMajor) {
      error -= w.twoMajor;
      index += w.minorStep;
    }
  }
}

using WalkFunction = void (*)(const Walker&, std::int64_t, std::int64_t, std::int64_t,
                              std::uint16_t);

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

}  // namespace

void RasterLine(const RasterTarget& target, const ClipRect& clip, const LinePen& pen,
                std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  if (pen.pattern == 0 || clip.left > clip.right || clip.top > clip.bottom) return;

  Geometry g;
  const std::int64_t dx = x2 >= x1 ? x2 - x1 : x1 - x2;
  const std::int64_t dy = y2 >= y1 ? y2 - y1 : y1 - y2;
  g.xMajor = dx >= dy;
  if (g.xMajor) {
    g.majorStart = x1;
    g.minorStart = y1;
    g.majorDir = x2 >= x1 ? 1 : -1;
    g.minorDir = y2 >= y1 ? 1 : -1;
    g.majorSpan = dx;
    g.minorSpan = dy;
  } else {
    g.majorStart = y1;
    g.minorStart = x1;
    g.majorDir = y2 >= y1 ? 1 : -1;
    g.minorDir = x2 >= x1 ? 1 : -1;
    g.majorSpan = dy;
    g.minorSpan = dx;
  }

  const std::int64_t width = target.width;
  const std::int64_t xStep = 1;
  const std::int64_t yStep = width;
  Walker w{target.pixels,
           (g.xMajor ? xStep : yStep) * g.majorDir,
           (g.xMajor ? yStep : xStep) * g.minorDir,
           2 * g.minorSpan,
           2 * g.majorSpan,
           static_cast<std::uint8_t>(pen.colour)};
  const bool solid = pen.pattern == 0xFFFF;
  static constexpr WalkFunction Walks[2][2] = {{Walk<false, false>, Walk<false, true>},
                                               {Walk<true, false>, Walk<true, true>}};
  const WalkFunction walk = Walks[pen.xorMode ? 1 : 0][solid ? 1 : 0];

  // A thick line is the line itself and its two neighbours across the minor axis; each pixel
  // number i then covers three distinct pixels in one major row or column.
  const int firstOffset = pen.thick ? -1 : 0;
  const int lastOffset = pen.thick ? 1 : 0;

  std::int64_t minX = std::min(x1, x2), maxX = std::max(x1, x2);
  std::int64_t minY = std::min(y1, y2), maxY = std::max(y1, y2);
  if (g.xMajor) {
    minY += firstOffset;
    maxY += lastOffset;
  } else {
    minX += firstOffset;
    maxX += lastOffset;
  }
  const std::int64_t offsetStep = g.xMajor ? yStep : xStep;
  if (minX >= clip.left && maxX <= clip.right && minY >= clip.top && maxY <= clip.bottom) {
    const std::int64_t start = y1 * width + x1;
    for (int offset = firstOffset; offset <= lastOffset; ++offset) {
      walk(w, start + offset * offsetStep, g.majorSpan, g.majorSpan + 1, pen.pattern);
    }
    return;
  }

  for (int offset = firstOffset; offset <= lastOffset; ++offset) {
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
    walk(w, y * width + x, error, last - first + 1,
         RotateLeft(pen.pattern, static_cast<unsigned>(first & 15)));
  }
}

}  // namespace platform
