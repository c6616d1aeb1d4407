// The interactive positioning of the crosshair with the arrow keys and its live readout.
#pragma once

#include <functional>

namespace kurvomat {

// Lets the user move the crosshair from its position (TheCrosshair, axis units) until Enter
// (true) or Esc (false); the position reached is left in TheCrosshair, neither limited to the
// axes nor rounded. Raw keys: arrows move by a step (a twentieth of the axis ranges at every
// start), Home and End put x at XMin and XMax, PgUp and PgDn multiply and divide both steps
// by 4; every extended key draws the crosshair anew, other keys are ignored.
// The crosshair and the readout are off the screen again on return, and the viewport is the
// whole screen. toggleMarker, when given, draws or removes (exclusive-or) a marker of the
// caller that is on the screen during the positioning: it is taken off while the readout is
// rewritten, so that the readout's copy-mode text never lands under a marker and the marker's
// removal leaves no trace.
bool PositionCursor(const std::function<void()>& toggleMarker = {});

}  // namespace kurvomat
