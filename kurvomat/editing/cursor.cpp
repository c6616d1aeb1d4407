// The positioning loop of the crosshair.
#include "kurvomat/editing/cursor.h"

#include <cstdint>
#include <string>

#include "kurvomat/editing/crosshair.h"
#include "kurvomat/editing/readout.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace kurvomat {

namespace {

constexpr std::uint8_t EnterKey = 13;
constexpr std::uint8_t EscKey = 27;
constexpr double StepDivisor = 20.0;
constexpr double StepFactor = 4.0;

// The readout is text in copy mode: were it written while the crosshair (or the caller's
// marker) crosses it, taking the crosshair off afterwards would leave coloured pixels in the
// text's place. So the exclusive-or layers are off while it is written.
class MarkersOff {
 public:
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
  const std::function<void()>& toggle;
  bool crosshairWasOn;
};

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
      MarkersOff off(toggleMarker);
      ShowReadout(readout, cursor.x, cursor.y);
    }
    const std::uint8_t key = platform::ReadKey();
    if (key == EscKey) break;
    if (key == EnterKey) {
      confirmed = true;
      break;
    }
    if (key != 0) continue;
    double x = cursor.x;
    double y = cursor.y;
    switch (platform::ReadKey()) {
      case ScanHome: x = p.XMin; break;
      case ScanEnd: x = p.XMax; break;
      case ScanLeft: x -= dx; break;
      case ScanRight: x += dx; break;
      case ScanUp: y += dy; break;
      case ScanDown: y -= dy; break;
      case ScanPageUp:
        dx *= StepFactor;
        dy *= StepFactor;
        break;
      case ScanPageDown:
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

  ToggleCrosshair(false);
  if (toggleMarker) toggleMarker();
  EraseReadout(readout);
  if (toggleMarker) toggleMarker();
  return confirmed;
}

}  // namespace kurvomat
