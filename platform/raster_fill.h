// Area fills into a framebuffer of palette indices: rectangles and scanline-filled polygons
// with a solid colour or an 8 x 8 pattern anchored to the screen.
#pragma once

#include <cstdint>
#include <span>

#include "platform/raster_line.h"

namespace platform {

// Pixels whose pattern bit is set take the colour, the others colour 0 (the background): a
// patterned fill is opaque. Row y of the screen uses pattern byte y mod 8, bit 7 for x mod 8 = 0.
struct FillPen {
  std::uint8_t colour = 15;
  std::uint8_t pattern[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
};

struct WidePoint {
  std::int64_t x = 0, y = 0;
};

// Fills the rectangle between two corners in any order, both included, in absolute pixels.
void RasterBar(const RasterTarget& target, const ClipRect& clip, const FillPen& pen,
               std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);

// Fills the polygon (closed automatically, even-odd rule): in row y the pixels whose x lies
// between two edge crossings, where an edge crosses the rows from its upper end up to but not
// including its lower end. The lower boundary rows and horizontal edges are left to the
// outline that the caller draws. Coordinates as for RasterLine.
void RasterPolygon(const RasterTarget& target, const ClipRect& clip, const FillPen& pen,
                   std::span<const WidePoint> points);

}  // namespace platform
