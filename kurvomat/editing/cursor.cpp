// The positioning loop of the crosshair.
#include "kurvomat/editing/cursor.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "kurvomat/editing/crosshair.h"
#include "kurvomat/editing/readout.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace kurvomat {

namespace {

// With an x axis from 0 to 100 the first step is 5; PgUp makes it 20, PgDn 1.25.
constexpr double StepDivisor = 20.0;
constexpr double StepFactor = 4.0;

// The readout is text in copy mode: were it written while the crosshair (or the caller's
// marker) crosses it, taking the crosshair off afterwards would leave coloured pixels in the
// text's place. So the exclusive-or layers are off while it is written.
class MarkersOff {
 public:
  // The crosshair's state is saved before the body hides it, so the destructor can restore exactly
  // that state.
  explicit MarkersOff(const std::function<void()>& toggleMarker)
      : toggle(toggleMarker), crosshairWasOn(TheCrosshair().visible) {
    ToggleCrosshair(false);
    if (toggle) toggle();
  }
  ~MarkersOff() {
    if (toggle) toggle();
    ToggleCrosshair(crosshairWasOn);
  }
  MarkersOff(const MarkersOff&) = delete;
  MarkersOff& operator=(const MarkersOff&) = delete;

 private:
  // Held by reference, so the function must outlive the guard.
  const std::function<void()>& toggle;
  bool crosshairWasOn;
};

// Limits a pixel before narrowing: 40000 becomes 32767 instead of wrapping to a negative column on
// the other side.
std::int16_t ToPlotPixel(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

}  // namespace

bool PositionCursor(const std::function<void()>& toggleMarker) {
  Crosshair& cursor = TheCrosshair();
  const DisplayParams& p = TheDisplayParams();
  std::string readout;
  const PlotArea& area = ThePlotArea();
  platform::SetViewPort(area.left, area.top, area.right, area.bottom, false);
  ToggleCrosshair(true);
  double dx = (p.XMax - p.XMin) / StepDivisor;
  double dy = (p.YMax - p.YMin) / StepDivisor;

  bool confirmed = false;
  for (;;) {
    {
      // The inner block ends before the wait for input, so the crosshair and marker are back on
      // the screen while the user decides.
      MarkersOff off(toggleMarker);
      ShowReadout(readout, cursor.x, cursor.y);
    }
    platform::MouseEvent mouse;
    if (platform::WaitKeyOrMouse(mouse)) {
      // The pointer is the crosshair: the readout shows the values under it.
      double x = cursor.x;
      double y = cursor.y;
      switch (mouse.action) {
        case platform::MouseAction::Move:
          // Mouse positions count from the screen's corner, the conversion from the plot
          // rectangle's: with area.left 60, column 100 becomes 40.
          x = ScreenToAxisX(ToPlotPixel(mouse.x - area.left));
          y = ScreenToAxisY(ToPlotPixel(mouse.y - area.top));
          break;
        case platform::MouseAction::Wheel: y += dy * mouse.wheel; break;
        // This break leaves only the switch; the test below ends the loop. A click confirms the
        // position already in the crosshair and does not read the click's own coordinates.
        case platform::MouseAction::LeftDown: confirmed = true; break;
        case platform::MouseAction::RightDown: break;
        default: continue;
      }
      if (mouse.action == platform::MouseAction::LeftDown ||
          mouse.action == platform::MouseAction::RightDown) {
        break;
      }
      // Exclusive-or erases only when drawn again at the same place, so the crosshair must go off
      // before its coordinates change.
      ToggleCrosshair(false);
      cursor.x = x;
      cursor.y = y;
      ToggleCrosshair(true);
      continue;
    }
    const std::uint8_t key = platform::ReadKey();
    if (key == platform::KeyCodeEsc) break;
    if (key == platform::KeyCodeEnter) {
      confirmed = true;
      break;
    }
    // An extended key arrives as 0 followed by its scan code, which the next ReadKey fetches; any
    // other key has no second byte to read.
    if (key != 0) continue;
    double x = cursor.x;
    double y = cursor.y;
    switch (platform::ReadKey()) {
      case platform::ScanHome: x = p.XMin; break;
      case platform::ScanEnd: x = p.XMax; break;
      case platform::ScanLeft: x -= dx; break;
      case platform::ScanRight: x += dx; break;
      case platform::ScanUp: y += dy; break;
      case platform::ScanDown: y -= dy; break;
      case platform::ScanPageUp:
        dx *= StepFactor;
        dy *= StepFactor;
        break;
      case platform::ScanPageDown:
        dx /= StepFactor;
        dy /= StepFactor;
        break;
      default: break;
    }
    ToggleCrosshair(false);
    cursor.x = x;
    cursor.y = y;
    ToggleCrosshair(true);
  }

  // The marker comes off for erasing the readout and is then drawn again, so the caller gets it
  // back on the screen as it was at the start.
  ToggleCrosshair(false);
  if (toggleMarker) toggleMarker();
  EraseReadout(readout);
  if (toggleMarker) toggleMarker();
  return confirmed;
}

}  // namespace kurvomat
