// The mapping of axis values to pixels of the plot rectangle and the soft-clip test, as
// DisplayParams computes them, inlined for the loops over every point of a spectrum.
#pragma once

#include <cstdint>

#include "kurvomat/output/device_round.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"

namespace kurvomat {

// Gives exactly the pixels of DisplayParams::ScreenX and ScreenY (the same operations in the
// same order, the same clamping to 16 bits, NaN as 0), without a library call per value.
class ScreenMapping {
 public:
  ScreenMapping(const DisplayParams& p, const PlotArea& area)
      : xMin(p.XMin), xRange(p.XMax - p.XMin), yMin(p.YMin), yRange(p.YMax - p.YMin),
        w(area.Width()), h(area.Height()) {}

  std::int16_t X(double v) const { return RoundPixel((v - xMin) / xRange * w); }
  std::int16_t Y(double v) const { return RoundPixel(h - RoundPixel((v - yMin) / yRange * h)); }

 private:
  double xMin;
  double xRange;
  double yMin;
  double yRange;
  double w;
  double h;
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
