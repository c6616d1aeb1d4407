// Moving a spectrum by its first point.
#include "kurvomat/editing/move_spectrum.h"

#include "kurvomat/editing/crosshair.h"
#include "kurvomat/editing/cursor.h"
#include "kurvomat/editing/help_line.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/spectrum_drawing.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/graphics.h"

namespace kurvomat {

namespace {

constexpr int BackgroundColour = 0;

}  // namespace

void MoveSpectrum(std::int16_t colour, Spectrum& spectrum) {
  if (spectrum.IsEmpty()) return;
  ShowHelpLine("Neuer Startpunkt ", HelpPositionKeys);
  const DataPoint& first = *spectrum.begin();
  const double axisX = AxisX(first.x);
  const double axisY = AxisY(first.y);
  Crosshair& cursor = TheCrosshair();
  cursor.Init(axisX * spectrum.xMultiplier + spectrum.xOffset,
              axisY * spectrum.yMultiplier + spectrum.yOffset);
  if (!PositionCursor()) return;
  // Overdrawing in the background takes the spectrum off; what it crossed keeps gaps until
  // the next full redraw.
  platform::SetColor(BackgroundColour);
  DrawSpectrum(spectrum);
  spectrum.xOffset = cursor.x - axisX * spectrum.xMultiplier;
  spectrum.yOffset = cursor.y - axisY * spectrum.yMultiplier;
  platform::SetColor(colour);
  DrawSpectrum(spectrum);
}

}  // namespace kurvomat
