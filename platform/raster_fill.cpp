// Area fills: rectangles row by row, polygons by exact scanline crossings.
#include "platform/raster_fill.h"

#include <algorithm>
#include <vector>

#include "platform/wide_math.h"

namespace platform {

namespace {

// True only when all eight pattern rows are 0xFF; each fill asks once, so its rows can skip the
// bit test.
bool IsSolid(const FillPen& pen) {
  return std::all_of(std::begin(pen.pattern), std::end(pen.pattern),
                     [](std::uint8_t row) { return row == 0xFF; });
}

// One row from x1 to x2 (inclusive, already clipped).
void FillRow(const RasterTarget& target, const FillPen& pen, bool solid, std::int64_t y,
             std::int64_t x1, std::int64_t x2) {
  std::uint8_t* row = target.pixels + y * target.width;
  if (solid) {
    std::fill(row + x1, row + x2 + 1, pen.colour);
    return;
  }
  const std::uint8_t bits = pen.pattern[y & 7];
  for (std::int64_t x = x1; x <= x2; ++x) {
    // The mask comes from the absolute x, so neighbouring fills join without a seam: x = 10 gives
    // x & 7 = 2 and tests bit 0x20. A clear bit writes 0 over the old pixel.
    row[x] = (bits & (0x80u >> (x & 7))) != 0 ? pen.colour : 0;
  }
}

// An edge crossing of a row: floor of its x and whether x is exactly that integer.
struct Crossing {
  std::int64_t floorX;
  bool exact;
  // At equal floors the exact crossing sorts first, since a crossing with a fraction lies further
  // right.
  bool operator<(const Crossing& other) const {
    if (floorX != other.floorX) return floorX < other.floorX;
    return exact && !other.exact;
  }
};

}  // namespace

void RasterBar(const RasterTarget& target, const ClipRect& clip, const FillPen& pen,
               std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  // The corners are put in order before clipping, so left > right afterwards means that nothing is
  // visible.
  const std::int64_t left = std::max(std::min(x1, x2), clip.left);
  const std::int64_t right = std::min(std::max(x1, x2), clip.right);
  const std::int64_t top = std::max(std::min(y1, y2), clip.top);
  const std::int64_t bottom = std::min(std::max(y1, y2), clip.bottom);
  if (left > right || top > bottom) return;
  const bool solid = IsSolid(pen);
  for (std::int64_t y = top; y <= bottom; ++y) FillRow(target, pen, solid, y, left, right);
}

void RasterPolygon(const RasterTarget& target, const ClipRect& clip, const FillPen& pen,
                   std::span<const WidePoint> points) {
  if (points.size() < 3 || clip.left > clip.right || clip.top > clip.bottom) return;
  std::int64_t minY = points[0].y, maxY = points[0].y;
  for (const WidePoint& p : points) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const std::int64_t firstRow = std::max(minY, clip.top);
  // Row maxY is left out because each edge excludes its lower end, so no crossing can fall there.
  const std::int64_t lastRow = std::min(maxY - 1, clip.bottom);
  const bool solid = IsSolid(pen);
  // Kept between calls: filling the integral's many small polygons allocates once.
  static std::vector<Crossing> crossings;
  for (std::int64_t y = firstRow; y <= lastRow; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const WidePoint& a = points[i];
      const WidePoint& b = points[(i + 1) % points.size()];
      // A horizontal edge would make the denominator below zero.
      if (a.y == b.y) continue;
      const WidePoint& upper = a.y < b.y ? a : b;
      const WidePoint& lower = a.y < b.y ? b : a;
      // With the lower end excluded, a corner where one edge ends and the next goes on downwards
      // counts once, which keeps the number of crossings in a row even.
      if (y < upper.y || y >= lower.y) continue;
      // x = upper.x + (y - upper.y) * (lower.x - upper.x) / (lower.y - upper.y)
      const Wide numerator = Wide{y - upper.y} * (lower.x - upper.x);
      const Wide denominator = lower.y - upper.y;
      // Edges running left have a negative numerator, which must round down: from (5,0) to (0,3),
      // row 1 gives -5 / 3, floor -2, so floorX is 3 for the true 3.33, and exact is false because
      // -2 * 3 is not -5.
      const Wide floorPart = FloorDiv(numerator, denominator);
      const bool exact = floorPart * denominator == numerator;
      crossings.push_back({static_cast<std::int64_t>(upper.x + floorPart), exact});
    }
    std::sort(crossings.begin(), crossings.end());
    // Sorted crossings are taken in pairs, entering and leaving, which gives the even-odd rule.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const Crossing& from = crossings[i];
      const Crossing& to = crossings[i + 1];
      // The span begins at the first whole x not left of the crossing: 3.33 to 7.5 fills 4 to 7,
      // while an exact 3 begins at 3. Crossings at 3.2 and 3.8 give 4 to 3, an empty span that is
      // skipped.
      const std::int64_t x1 = std::max(from.exact ? from.floorX : from.floorX + 1, clip.left);
      const std::int64_t x2 = std::min(to.floorX, clip.right);
      if (x1 <= x2) FillRow(target, pen, solid, y, x1, x2);
    }
  }
}

}  // namespace platform
