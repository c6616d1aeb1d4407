// The temporary markers of the pickers and of the rotation.
#include "kurvomat/editing/markers.h"

#include <cmath>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/xor_drawing.h"
#include "kurvomat/output/device_round.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/graphics.h"

namespace kurvomat {

namespace {

constexpr int CrossColour = 14;
constexpr int RayColour = 4;
constexpr int CrossArm = 20;

// Markers are drawn in the coordinates of the plot rectangle, without clipping, like the
// annotations they mark.
void UsePlotViewPort() {
  const PlotArea& area = ThePlotArea();
  platform::SetViewPort(area.left, area.top, area.right, area.bottom, false);
}

// The two lines share the centre pixel, which exclusive-or sets twice: the cross has a hole
// there, and drawing it again restores the picture all the same.
void ToggleCrossAt(double axisX, double axisY) {
  XorDrawing xorDrawing(CrossColour);
  UsePlotViewPort();
  const int x = ScreenX(axisX);
  const int y = ScreenY(axisY);
  platform::Line(x + CrossArm, y, x - CrossArm, y);
  platform::Line(x, y + CrossArm, x, y - CrossArm);
}

}  // namespace

void ToggleAnnotationCross(const Annotation& annotation) {
  ToggleCrossAt(AxisX(annotation.x), AxisY(annotation.y));
}

void ToggleSpectrumCross(const Spectrum& spectrum) {
  if (spectrum.IsEmpty()) return;
  const DataPoint& first = *spectrum.begin();
  ToggleCrossAt(AxisX(first.x) * spectrum.xMultiplier + spectrum.xOffset,
                AxisY(first.y) * spectrum.yMultiplier + spectrum.yOffset);
}

void ToggleDirectionRay(double x, double y, double angle) {
  XorDrawing xorDrawing(RayColour);
  UsePlotViewPort();
  const int px = ScreenX(AxisX(x));
  const int py = ScreenY(AxisY(y));
  const double length = platform::GetMaxX();
  platform::Line(px, py, px + RoundDevice(std::cos(angle) * length),
                 py - RoundDevice(std::sin(angle) * length));
}

}  // namespace kurvomat
