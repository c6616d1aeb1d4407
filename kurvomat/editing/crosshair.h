// The crosshair cursor of the editing tools: its position in axis units and whether it is
// on the screen.
#pragma once

namespace kurvomat {

// The one cursor of the program.
struct Crosshair {
  // Sets the position (axis units); the crosshair counts as not drawn.
  void Init(double xValue, double yValue) {
    x = xValue;
    y = yValue;
    visible = false;
  }

  double x = 0.0;  // axis units
  double y = 0.0;
  bool visible = false;
};

Crosshair& TheCrosshair();

// Draws (show) or removes the crosshair at its position: a red line through it across the
// whole screen in each direction (from row 1 and column 1 to the last ones), in exclusive-or,
// so removing restores the picture. Nothing happens when it is already shown or removed.
// The drawing state of the caller is left as it was.
void ToggleCrosshair(bool show);

}  // namespace kurvomat
