// Zooming with the mouse: a rectangle dragged over the plot becomes the axis ranges, and a
// stack of the ranges before each zoom leads back to the start.
#pragma once

#include <optional>
#include <vector>

#include "platform/mouse.h"

namespace kurvomat {

class DisplayParams;
class ObjList;

// What a zoom changes: the ranges and the tick layout of both axes.
struct AxisRanges {
  double xMin = 0, xMax = 0, xTickStart = 0, xTickStep = 0;
  double yMin = 0, yMax = 0, yTickStart = 0, yTickStep = 0;
  bool operator==(const AxisRanges&) const = default;
};

AxisRanges RangesOf(const DisplayParams& params);
void ApplyRanges(const AxisRanges& ranges, DisplayParams& params);

// Changes the ranges from before to after and keeps the axis titles where they stand on the
// screen: they belong to the frame, not to the data (other annotations zoom with the data).
void ZoomRanges(const AxisRanges& after, DisplayParams& params, ObjList& annotations);

// The ranges of a rectangle given in axis units, (x1, y1) and (x2, y2) any two corners: each
// axis keeps its direction, the ticks step as the automatic scaling steps for that range and
// start at the first multiple of the step within it. Exponents and decimals are not touched.
AxisRanges ZoomedRanges(const DisplayParams& params, double x1, double y1, double x2,
                        double y2);

// The left button went down at `down` (screen pixels): an exclusive-or rectangle follows the
// pointer until the button is released. The rectangle in axis units when it is at least a
// few pixels in each direction; nullopt when it is smaller, or when a key (left waiting) or the
// right button ends the drag.
// The screen is as before on return.
struct AxisRectangle {
  double x1, y1, x2, y2;
};
std::optional<AxisRectangle> DragRectangle(const platform::MouseEvent& down);

}  // namespace kurvomat
