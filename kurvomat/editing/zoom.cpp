// Zoom rectangle and ranges.
#include "kurvomat/editing/zoom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/xor_drawing.h"
#include "kurvomat/render/axis_scaling.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/spectra/obj_list.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace kurvomat {

namespace {

// Turns a mouse drag into new axis ranges. DragRectangle follows the pointer in screen pixels and
// gives two corners in axis units; ZoomedRanges makes ranges and ticks from such corners without
// changing the parameters; ZoomRanges then writes ranges into them and moves the axis titles
// along. A caller that wants to go back must take RangesOf before ZoomRanges, which overwrites the
// old values.
constexpr int RectangleColour = 15;
constexpr int SmallestDrag = 3;  // pixels each way; less is a click, not a zoom

struct Axis {
  double min, max, start, step;
};

// The corners may come in either order. For 7.9 and 2.3 with a step of 1, an ascending axis gets
// 2.3 to 7.9 with ticks from 3 by 1, a descending one 7.9 to 2.3 with ticks from 7 by -1.
Axis ZoomAxis(double a, double b, bool ascending) {
  double low = std::min(a, b);
  double high = std::max(a, b);
  const std::int32_t magnitude = FloorInt(Log10(high - low));
  double step = TickStepFor(low, high, magnitude);
  // The negated test also catches NaN, which a plain step <= 0 would let through; a fifth of the
  // range then serves as the step.
  if (!(step > 0) || !std::isfinite(step)) step = (high - low) / 5;
  const double start = std::ceil(low / step) * step;
  if (ascending) return {low, high, start, step};
  const double reversedStart = std::floor(high / step) * step;
  return {high, low, reversedStart, -step};
}

// Mouse positions count from the screen corner, not from the plot, hence the whole-screen
// viewport; the guard puts the caller's viewport back.
void ToggleRectangle(int x1, int y1, int x2, int y2) {
  XorDrawing xorDrawing(RectangleColour);
  platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
  platform::Rectangle(x1, y1, x2, y2);
}

// Screen pixels to axis units through the plot rectangle.
double AxisXAt(int sx) {
  const PlotArea& area = ThePlotArea();
  // Clamped before the cast, so that a distance beyond 16 bits stops at the limit instead of
  // wrapping to the other side.
  return ScreenToAxisX(static_cast<std::int16_t>(std::clamp(sx - area.left, -32768, 32767)));
}
double AxisYAt(int sy) {
  const PlotArea& area = ThePlotArea();
  return ScreenToAxisY(static_cast<std::int16_t>(std::clamp(sy - area.top, -32768, 32767)));
}

}  // namespace

// The values go in by position, so their order must be that of the members of AxisRanges; all are
// double, and a swap would still compile.
AxisRanges RangesOf(const DisplayParams& p) {
  return {p.XMin, p.XMax, p.XTickStart, p.XTickStep, p.YMin, p.YMax, p.YTickStart, p.YTickStep};
}

void ApplyRanges(const AxisRanges& r, DisplayParams& p) {
  p.XMin = r.xMin;
  p.XMax = r.xMax;
  p.XTickStart = r.xTickStart;
  p.XTickStep = r.xTickStep;
  p.YMin = r.yMin;
  p.YMax = r.yMax;
  p.YTickStart = r.yTickStart;
  p.YTickStep = r.yTickStep;
}

void ZoomRanges(const AxisRanges& after, DisplayParams& params, ObjList& annotations) {
  const AxisRanges before = RangesOf(params);
  // Keeps the relative place on the axis: with 0..10 becoming 2..4, u = 5 goes to 3, and u = -1,
  // outside the frame, to 1.8.
  auto keep = [](double u, double oldMin, double oldMax, double newMin, double newMax) {
    return newMin + (u - oldMin) / (oldMax - oldMin) * (newMax - newMin);
  };
  for (annotations.First(); !annotations.AtEnd(); annotations.Next()) {
    auto* a = dynamic_cast<Annotation*>(annotations.Current());
    // An object that is no Annotation makes a null here, and casting null gives null again, so it
    // is skipped before a is used.
    const bool title = dynamic_cast<XAxisTitle*>(a) != nullptr ||
                       dynamic_cast<YAxisTitle*>(a) != nullptr ||
                       dynamic_cast<ObsoleteXAxisText*>(a) != nullptr ||
                       dynamic_cast<ObsoleteYAxisText*>(a) != nullptr;
    if (!title) continue;
    a->x = params.DataX(keep(params.AxisX(a->x), before.xMin, before.xMax, after.xMin, after.xMax));
    a->y = params.DataY(keep(params.AxisY(a->y), before.yMin, before.yMax, after.yMin, after.yMax));
  }
  // The new ranges go in last, so the titles above are converted while params still holds the old
  // ones.
  ApplyRanges(after, params);
}

AxisRanges ZoomedRanges(const DisplayParams& params, double x1, double y1, double x2,
                        double y2) {
  // Equal ends count as ascending.
  const Axis x = ZoomAxis(x1, x2, params.XMax >= params.XMin);
  const Axis y = ZoomAxis(y1, y2, params.YMax >= params.YMin);
  return {x.min, x.max, x.start, x.step, y.min, y.max, y.start, y.step};
}

std::optional<AxisRectangle> DragRectangle(const platform::MouseEvent& down) {
  const int x0 = down.x;
  const int y0 = down.y;
  int x = x0;
  int y = y0;
  ToggleRectangle(x0, y0, x, y);
  bool done = false;
  bool cancelled = false;
  while (!done) {
    // The mouse's events first: a key typed ahead must not end a drag whose release waits.
    platform::MouseEvent event;
    if (!platform::TakeMouseEvent(event) && !platform::WaitKeyOrMouse(event)) {
      done = cancelled = true;  // a key ends the drag; the main loop then reads it
      continue;
    }
    switch (event.action) {
      case platform::MouseAction::Move:
      case platform::MouseAction::LeftUp:
        // The old rectangle must be toggled off with its old corner before x and y change; the
        // release position counts as the last corner.
        ToggleRectangle(x0, y0, x, y);
        x = event.x;
        y = event.y;
        ToggleRectangle(x0, y0, x, y);
        done = event.action == platform::MouseAction::LeftUp;
        break;
      case platform::MouseAction::RightDown: done = cancelled = true; break;
      default: break;
    }
  }
  // Each way out of the loop leaves one rectangle on the screen, and this toggle removes it, also
  // after a cancel.
  ToggleRectangle(x0, y0, x, y);
  // Both directions must reach the limit: a drag 40 pixels wide and 2 high gives no rectangle.
  if (cancelled || std::abs(x - x0) < SmallestDrag || std::abs(y - y0) < SmallestDrag) {
    return std::nullopt;
  }
  return AxisRectangle{AxisXAt(x0), AxisYAt(y0), AxisXAt(x), AxisYAt(y)};
}

}  // namespace kurvomat
