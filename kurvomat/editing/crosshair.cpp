// The crosshair cursor: its one instance and its drawing across the whole screen.
#include "kurvomat/editing/crosshair.h"

#include "kurvomat/editing/xor_drawing.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "platform/graphics.h"

namespace kurvomat {

namespace {

constexpr int CrosshairColour = 4;

}  // namespace

Crosshair& TheCrosshair() {
  static Crosshair crosshair;
  return crosshair;
}

// The two lines cross in one pixel, which exclusive-or sets twice: the centre of the cross
// shows the picture underneath. Drawn in absolute screen coordinates, whatever the viewport.
void ToggleCrosshair(bool show) {
  Crosshair& cursor = TheCrosshair();
  if (cursor.visible == show) return;
  const PlotArea& area = ThePlotArea();
  const int sx = area.left + ScreenX(cursor.x);
  const int sy = area.top + ScreenY(cursor.y);
  const int lastColumn = platform::GetMaxX();
  const int lastRow = platform::GetMaxY();
  {
    XorDrawing xorDrawing(CrosshairColour);
    platform::SetViewPort(0, 0, lastColumn, lastRow, true);
    platform::Line(sx, 1, sx, lastRow);
    platform::Line(1, sy, lastColumn, sy);
  }
  cursor.visible = show;
}

}  // namespace kurvomat
