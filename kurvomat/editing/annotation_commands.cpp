// The editing commands on annotations of the list.
#include "kurvomat/editing/annotation_commands.h"

#include <cstdint>
#include <numbers>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/annotation_list.h"
#include "kurvomat/editing/crosshair.h"
#include "kurvomat/editing/cursor.h"
#include "kurvomat/editing/help_line.h"
#include "kurvomat/editing/markers.h"
#include "kurvomat/editing/pickers.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/spectra/obj_list.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace kurvomat {

namespace {

constexpr double FirstRotationStep = std::numbers::pi / 2;

// The cast is unchecked: the list must hold only annotations and have a current node, which a
// successful PickAnnotation provides.
Annotation& CurrentAnnotation(ObjList& list) { return static_cast<Annotation&>(*list.Current()); }

void ToggleRay(const Annotation& a) { ToggleDirectionRay(a.x, a.y, a.angle); }

// The ray is off while the annotation is overdrawn in copy mode, so that its removal leaves
// nothing behind.
void TurnTo(Annotation& a, double angle) {
  // The ray is computed from a.angle, so the old one must be toggled off before the angle changes.
  ToggleRay(a);
  a.Erase();
  a.angle = angle;
  a.Highlight();
  ToggleRay(a);
}

}  // namespace

void EditAnnotationText(ObjList& list) {
  if (!PickAnnotation(list)) return;
  // The result is not needed: accepted or not, the shared editor leaves the text erased, and
  // HighlightAll brings it back.
  CurrentAnnotation(list).EditText(0, 0);
  HighlightAll(list);
}

void DeleteAnnotation(ObjList& list) {
  if (PickAnnotation(list)) list.DeleteCurrent();
}

void RotateAnnotation(ObjList& list) {
  if (!PickAnnotation(list)) return;
  Annotation& a = CurrentAnnotation(list);
  ShowHelpLine("Neue Richtung ", HelpRotateKeys);
  // In radians; PgDn twice from the start gives pi/8, or 22.5 degrees.
  double step = FirstRotationStep;
  const double oldAngle = a.angle;
  ToggleRay(a);
  for (;;) {
    const std::uint8_t key = platform::ReadKey();
    if (key == 0) {
      // Special keys arrive as 0 and then a scan code. The second read is needed even for keys
      // ignored here, or the code would be taken as the next key.
      const std::uint8_t scanCode = platform::ReadKey();
      if (scanCode == platform::ScanPageUp) step *= 2;
      if (scanCode == platform::ScanPageDown) step /= 2;
    } else if (key == '+') {
      TurnTo(a, a.angle + step);
    } else if (key == '-') {
      TurnTo(a, a.angle - step);
    } else if (key == platform::KeyCodeEnter) {
      ToggleRay(a);
      return;
    } else if (key == platform::KeyCodeEsc) {
      // TurnTo would not do here, because it ends by toggling the ray on again.
      ToggleRay(a);
      a.Erase();
      a.angle = oldAngle;
      a.Highlight();
      return;
    }
  }
}

void MoveAnnotation(ObjList& list) {
  if (!PickAnnotation(list)) return;
  Annotation& a = CurrentAnnotation(list);
  ShowHelpLine("Neuer Startpunkt ", HelpPositionKeys);
  Crosshair& cursor = TheCrosshair();
  cursor.Init(AxisX(a.x), AxisY(a.y));
  if (!PositionCursor()) return;
  // Drawing uses x and y, so the erasing must come before they change.
  a.Erase();
  a.x = DataX(cursor.x);
  a.y = DataY(cursor.y);
  a.Highlight();
}

void ResetAxisTitles(ObjList& list) {
  for (;;) {
    // The evaluation stops at the first match, which is the node DeleteCurrent then removes; the
    // search starts afresh until all four classes are gone.
    const bool found = FindAnnotation<XAxisTitle>(list) || FindAnnotation<YAxisTitle>(list) ||
                       FindAnnotation<ObsoleteXAxisText>(list) ||
                       FindAnnotation<ObsoleteYAxisText>(list);
    if (!found) return;
    list.DeleteCurrent();
  }
}

void ClearScreen() {
  // ClearViewPort clears just the current viewport, so it is widened to the whole screen first.
  platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
  platform::ClearViewPort();
  const PlotArea& area = ThePlotArea();
  platform::SetViewPort(area.left, area.top, area.right, area.bottom, true);
}

}  // namespace kurvomat
