// Clipped Bresenham lines (styled, thin or three pixels wide, copy or exclusive-or) into a
// framebuffer of palette indices; the graphics library's one line rasteriser.
#pragma once

#include <cstdint>

namespace platform {

struct RasterTarget {
  std::uint8_t* pixels = nullptr;  // width * height palette indices, row by row
  int width = 0;
  int height = 0;
};

// Absolute pixel rectangle, inclusive; it must lie inside the target. Empty when left > right
// or top > bottom.
struct ClipRect {
  std::int64_t left = 0, top = 0, right = -1, bottom = -1;
  bool Contains(std::int64_t x, std::int64_t y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

struct LinePen {
  std::uint8_t colour = 15;
  std::uint16_t pattern = 0xFFFF;  // bit 15 is the first pixel; repeats every 16 pixels
  bool thick = false;              // three pixels wide across the minor axis
  bool xorMode = false;
};

// Draws the line from (x1, y1) to (x2, y2), both ends included, in absolute pixels. Any 64-bit
// coordinates up to about 2^40 in magnitude are accepted: the segment is clipped analytically and
// the visible pixels, and their pattern bits, are exactly those of the whole line. Every pixel
// is written at most once per call, so an exclusive-or line drawn twice leaves no trace.
void RasterLine(const RasterTarget& target, const ClipRect& clip, const LinePen& pen,
                std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);

}  // namespace platform
