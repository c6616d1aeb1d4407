// Rendering of a recorded plot as a PDF page, an SVG drawing or a PNG image (through cairo).
// The paper is fitted to the drawing: its ink plus a margin of at least 2 mm, rounded up to
// whole quarter inches, so that the page renders at 72, 96, 300 or 600 dpi to whole pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "kurvomat/output/pen_table.h"
#include "kurvomat/output/plot_picture.h"

namespace kurvomat {

enum class PictureFormat { Pdf, Svg, Png };

inline constexpr double PlotUnitsPerMm = 40.0;  // a plotter unit is 0.025 mm
inline constexpr double PlotUnitsPerInch = 25.4 * PlotUnitsPerMm;
inline constexpr double DefaultDpi = 300.0;
// A PNG side is kept to this many pixels: a larger picture is drawn at a lower resolution.
inline constexpr int MaxPngSide = 16384;

// The sheet of a picture in plotter units: x1, y1 the lower-left corner, x2, y2 the upper
// right. An empty picture gets a quarter-inch sheet at the origin.
PlotRect PaperOf(const PlotPicture& picture);

// Half the width of a pen's line, in plotter units.
inline constexpr double PenHalfWidth = PenWidthMm * PlotUnitsPerMm / 2.0;

// Pixel size of a sheet at a resolution.
inline int PixelsAt(std::int32_t plotterUnits, double dpi) {
  return std::max(1, static_cast<int>(std::lround(plotterUnits * dpi / PlotUnitsPerInch)));
}

// Whether this build can draw pictures (it was built with cairo).
bool PicturesAvailable();

struct RenderOptions {
  PictureFormat format = PictureFormat::Pdf;
  double dpi = DefaultDpi;  // PNG only
};

struct RenderResult {
  bool ok = false;
  std::string reason;  // German, when not ok
  double dpi = DefaultDpi;  // the resolution a PNG was drawn at
};

// Receives the bytes of the file; false stops the rendering (a failed write).
using ByteWriter = std::function<bool(const unsigned char* data, std::size_t size)>;

[[nodiscard]] RenderResult RenderPicture(const PlotPicture& picture, const PenTable& pens,
                                         const RenderOptions& options, const ByteWriter& write);

}  // namespace kurvomat
