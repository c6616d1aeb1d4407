// The integral command: refusal, the two limits, the hatched area and the result label.
#include "kurvomat/editing/integrate_spectrum.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/crosshair.h"
#include "kurvomat/editing/cursor.h"
#include "kurvomat/editing/help_line.h"
#include "kurvomat/editing/integral.h"
#include "kurvomat/editing/xor_drawing.h"
#include "kurvomat/forms/real_text.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/spectra/obj_list.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/graphics.h"

namespace kurvomat {

namespace {

constexpr std::int16_t Refused = -1;
constexpr std::int16_t Integrated = 0;
constexpr int ResultWidth = 12;

bool DrawnAsRead(const Spectrum& s) {
  const DisplayParams& p = TheDisplayParams();
  return s.xMultiplier == 1 && s.yMultiplier == 1 && s.xOffset == 0 && s.yOffset == 0 &&
         !p.XLog && !p.YLog;
}

// One limit, the crosshair starting at (x, y). toggleMarker: the caller's marker on the
// screen meanwhile (see PositionCursor).
bool ChooseLimit(const Spectrum& s, double x, double y, IntegralLimit& limit,
                 const std::function<void()>& toggleMarker = {}) {
  Crosshair& cursor = TheCrosshair();
  cursor.Init(x, y);
  if (!PositionCursor(toggleMarker)) return false;
  return FindIntegralLimit(s, DataX(cursor.x), DataY(cursor.y), limit);
}

platform::Point At(double x, double y) { return {ScreenX(x), ScreenY(y)}; }

void Line(platform::Point a, platform::Point b) { platform::Line(a.x, a.y, b.x, b.y); }

// While the second limit is chosen, the first one stands as a vertical line from the
// spectrum to the baseline and the baseline's height as a line across the axes.
void ToggleFirstLimit(const IntegralLimit& limit, int colour) {
  XorDrawing xorDrawing(colour);
  const PlotArea& area = ThePlotArea();
  platform::SetViewPort(area.left, area.top, area.right, area.bottom, false);
  const DisplayParams& p = TheDisplayParams();
  Line(At(limit.x, limit.f), At(limit.x, limit.base));
  Line(At(p.XMin, limit.base), At(p.XMax, limit.base));
}

// The path in pixels of the plot rectangle, at most four points a pixel column (the first,
// the lowest, the highest and the last of the points falling into it, in their order): the
// outline keeps every pixel the polyline reaches in the column, and a spectrum of a million
// points costs no more to fill than one as wide as the screen.
std::vector<platform::Point> SpectrumEdge(std::span<const IntegralPoint> path) {
  std::vector<platform::Point> edge;
  std::size_t i = 0;
  while (i < path.size()) {
    const platform::Point first = At(path[i].x, path[i].f);
    std::size_t lowest = i;
    std::size_t highest = i;
    platform::Point low = first;
    platform::Point high = first;
    std::size_t last = i;
    for (std::size_t k = i + 1; k < path.size(); ++k) {
      const platform::Point p = At(path[k].x, path[k].f);
      if (p.x != first.x) break;
      last = k;
      if (p.y > low.y) {
        low = p;
        lowest = k;
      }
      if (p.y < high.y) {
        high = p;
        highest = k;
      }
    }
    edge.push_back(first);
    const std::size_t a = std::min(lowest, highest);
    const std::size_t b = std::max(lowest, highest);
    for (const std::size_t k : {a, b, last}) {
      const platform::Point p = At(path[k].x, path[k].f);
      if (k != i && (p.x != edge.back().x || p.y != edge.back().y)) edge.push_back(p);
    }
    i = last + 1;
  }
  return edge;
}

// The area between the path and the baseline as one polygon, hatched in the colour and
// outlined in it (so the spectrum's own line stays visible over the hatching), then the two
// limits' edges and the baseline in the colour; clipped at the plot rectangle. Filled quad by
// quad with outlines, a spectrum with points closer than a pixel would show only outlines.
void DrawArea(std::span<const IntegralPoint> path, int colour) {
  const PlotArea& area = ThePlotArea();
  platform::SetViewPort(area.left, area.top, area.right, area.bottom, true);
  platform::SetLineStyle(platform::LineStyle::Solid, 0xFFFF, 1);
  platform::SetFillStyle(platform::FillStyle::CrossHatch, colour);
  platform::SetColor(colour);
  const IntegralPoint& first = path.front();
  const IntegralPoint& last = path.back();
  std::vector<platform::Point> outline = SpectrumEdge(path);
  outline.push_back(At(last.x, last.base));
  outline.push_back(At(first.x, first.base));
  platform::FillPoly(outline);
  Line(At(first.x, first.base), At(first.x, first.f));
  Line(At(first.x, first.base), At(last.x, last.base));
  Line(At(last.x, last.base), At(last.x, last.f));
}

}  // namespace

std::int16_t IntegrateSpectrum(std::int16_t colour, const Spectrum& spectrum, ObjList& labels) {
  if (!DrawnAsRead(spectrum) || spectrum.IsEmpty()) return Refused;
  const double startX = spectrum.begin()->x;

  IntegralLimit first;
  ShowHelpLine("1.Grenze ", HelpPositionKeys);
  if (!ChooseLimit(spectrum, startX, 0.0, first)) return Refused;

  // The help line comes before the first limit's lines: its strip is cleared in copy mode.
  ShowHelpLine("2.Grenze ", HelpPositionKeys);
  const auto toggleFirst = [&] { ToggleFirstLimit(first, colour); };
  IntegralLimit second;
  toggleFirst();
  const bool chosen = ChooseLimit(spectrum, startX, first.base, second, toggleFirst);
  toggleFirst();
  if (!chosen) return Refused;

  OrderIntegralLimits(first, second);
  const std::vector<IntegralPoint> path = IntegralPath(spectrum, first, second);
  const double sum = TrapezoidSum(path);
  DrawArea(path, colour);

  auto label = std::make_unique<TextLabel>(first.x, first.base, 0.0, 0, 0,
                                           SciRealText(sum, ResultWidth));
  TextLabel& shown = *label;
  labels.Append(std::move(label));
  shown.Highlight();
  return Integrated;
}

std::int16_t IntegrateSpectrum(std::int16_t colour, const Spectrum& spectrum) {
  return IntegrateSpectrum(colour, spectrum, TheAnnotationList());
}

}  // namespace kurvomat
