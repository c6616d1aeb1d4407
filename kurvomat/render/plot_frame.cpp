// The plot frame of a drawing pass: proportions, axes, ticks, tick labels, axis titles and the
// legend of file names, on the screen and the plot device together.
#include "kurvomat/render/plot_frame.h"

#include <algorithm>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/annotation_list.h"
#include "kurvomat/output/device_round.h"
#include "kurvomat/output/plot_device.h"
#include "kurvomat/output/stroke_text.h"
#include "kurvomat/render/axis_scaling.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/graphics.h"

namespace kurvomat {

namespace {

constexpr int FrameColour = 14;
constexpr int AxisThickness = 3;
constexpr int UnitsPerSide = 60;  // unitX, unitY: this share of the plot's width and height
// The dialog keeps HeightToWidth in this range; only a damaged file holds other values.
constexpr int MinHeightToWidth = 50;
constexpr int MaxHeightToWidth = 200;

enum Justify : int { Left = 0, Centre = 1, Right = 2 };
enum VJustify : int { Bottom = 0, Middle = 1 };

// Horizontal text in font Font at size/divisor in both directions (sizes are tenths; the
// screen legend uses fifteenths, two thirds of the tick labels).
void SelectText(const DisplayParams& p, std::int32_t size, int divisor, int h, int v) {
  const auto s = static_cast<std::int16_t>(size);
  platform::SetTextStyle(static_cast<std::int16_t>(p.Font), 0, 0);
  platform::SetUserCharSize(s, divisor, s, divisor);
  platform::SetTextJustify(h, v);
}

void SetAxisLine(int thickness) {
  platform::SetLineStyle(platform::LineStyle::Solid, 0xFFFF, thickness);
}

// What one pass works with: its copy of the parameters and the plot rectangle's measures.
struct Pass {
  DisplayParams p;
  PlotArea area;
  int w = 0;
  int h = 0;
  int unitX = 0;
  int unitY = 0;
  int plotTick = 0;

  int ScreenX(double v) const { return p.ScreenX(v, area); }
  int ScreenY(double v) const { return p.ScreenY(v, area); }
  double DataAtX(int px) const {
    return p.DataX(p.ScreenToAxisX(static_cast<std::int16_t>(px), area));
  }
  double DataAtY(int py) const {
    return p.DataY(p.ScreenToAxisY(static_cast<std::int16_t>(py), area));
  }
};

// Cuts the offered area to the proportions: the full width when the plot is lower than
// wide, the full height otherwise; the lower-left corner stays.
PlotArea Proportioned(int heightToWidth, int left, int top, int right, int bottom) {
  if (heightToWidth >= 100) {
    right = RoundDevice(100.0 / heightToWidth * (right - left) + left);
  } else {
    top = RoundDevice(bottom - heightToWidth / 100.0 * (bottom - top));
  }
  return {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
          static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)};
}

void DrawTopRight(const Pass& pass) {
  const DisplayParams& p = pass.p;
  SetAxisLine(AxisThickness);
  platform::Line(0, 0, pass.w, 0);
  platform::Line(pass.w, 0, pass.w, pass.h);
  SetAxisLine(1);
  PlotPen(p.AxisPen);
  PlotLine(p.XMin, p.YMax, p.XMax, p.YMax);
  PlotLine(p.XMax, p.YMax, p.XMax, p.YMin);
}

void SetXAxisText(const DisplayParams& p) {
  SelectText(p, p.ScaleLabelSize, 10, Centre, Bottom);
  SetScreenTextDirection(1, 0);
  SetPlotTextDirection(1, 0);
}

void DrawXAxis(const Pass& pass) {
  const DisplayParams& p = pass.p;
  SetXAxisText(p);
  SetAxisLine(AxisThickness);
  platform::Line(0, pass.h, pass.w, pass.h);
  SetAxisLine(1);
  PlotPen(p.AxisPen);
  PlotLine(p.XMin, p.YMin, p.XMax, p.YMin);

  for (const Tick& tick : LayoutXTicks(p)) {
    const double v = tick.position;
    const int sx = pass.ScreenX(v);
    if (tick.major) {
      if (p.XTickMode != 0) {
        const std::string t = TickLabelText(v, p.XExponent, p.XDecimals);
        platform::MoveTo(sx, pass.h);
        MoveByTextCells(0, 2);
        DrawStrokeText(t);
        PlotMoveTo(v, p.YMin);
        PlotMoveByTextCells(0, 2);
        PlotPen(p.LabelPen);
        PlotStrokeText(t);
      }
      PlotPen(p.TickPen);  // also without ticks: the plot file has always had it
    }
    const int length = tick.major ? pass.unitY : pass.unitY / 2;
    const int plotLength = tick.major ? pass.plotTick : pass.plotTick / 2;
    if (p.XTickMode & 1) {  // outside
      platform::Line(sx, pass.h + length, sx, pass.h);
      PlotMoveTo(v, p.YMin);
      PlotDrawRel(0, -plotLength);
    }
    if (p.XTickMode & 2) {  // inside
      platform::Line(sx, pass.h, sx, pass.h - length);
      PlotMoveTo(v, p.YMin);
      PlotDrawRel(0, plotLength);
    }
  }
}

// Removes the first annotation of class T. Its removal erases it from the screen, which
// selects its own colour, text settings, direction and viewport; the caller puts its own
// back (the old title would otherwise turn the tick labels drawn after it, or move the place
// of the new title).
template <class T>
bool RemoveOldTitle(ObjList& annotations) {
  if (!FindAnnotation<T>(annotations)) return false;
  annotations.DeleteCurrent();
  return true;
}

void RestoreFrameState(const Pass& pass) {
  platform::SetViewPort(pass.area.left, pass.area.top, pass.area.right, pass.area.bottom,
                        false);
  platform::SetColor(FrameColour);
  SetAxisLine(1);
}

void KeepXTitle(const Pass& pass, ObjList& annotations) {
  const DisplayParams& p = pass.p;
  if (RemoveOldTitle<ObsoleteXAxisText>(annotations)) {
    RestoreFrameState(pass);
    SetXAxisText(p);
  }
  const std::string t = AxisTitleText(p.XLabel, p.XExponent);
  platform::MoveTo(30 * pass.unitX, pass.h);
  MoveByTextCells(0, p.XTickMode == 0 ? 3 : 4);
  const int px = platform::GetX();
  const int py = platform::GetY();
  if (FindAnnotation<XAxisTitle>(annotations)) {
    static_cast<Annotation*>(annotations.Current())->SetText(t);
  } else {
    annotations.Append(std::make_unique<XAxisTitle>(pass.DataAtX(px), pass.DataAtY(py), 0.0,
                                                    Centre, Bottom, t));
  }
}

void SetYAxisText(const DisplayParams& p) { SelectText(p, p.ScaleLabelSize, 10, Right, Middle); }

// Draws the y axis with its ticks and labels; returns the length of its longest label.
std::size_t DrawYAxis(const Pass& pass) {
  const DisplayParams& p = pass.p;
  SetYAxisText(p);
  platform::SetColor(FrameColour);
  SetAxisLine(AxisThickness);
  platform::Line(0, pass.h, 0, 0);
  SetAxisLine(1);
  PlotPen(p.AxisPen);
  PlotLine(p.XMin, p.YMin, p.XMin, p.YMax);

  std::size_t maxLabelLength = 0;
  const int labelColumn = static_cast<int>(1.5 * pass.unitX);
  for (const Tick& tick : LayoutYTicks(p)) {
    const double v = tick.position;
    const int sy = pass.ScreenY(v);
    if (tick.major) {
      if (p.YTickMode != 0) {
        const std::string t = TickLabelText(v, p.YExponent, p.YDecimals);
        maxLabelLength = std::max(maxLabelLength, t.size());
        DrawStrokeTextAt(-labelColumn, sy, t);
        PlotPen(p.LabelPen);
        PlotMoveTo(p.XMin, v);
        PlotMoveByTextCells(-2, 0);
        PlotStrokeText(t);
      }
      PlotPen(p.TickPen);
    }
    const int length = tick.major ? pass.unitY : pass.unitY / 2;
    const int plotLength = tick.major ? pass.plotTick : pass.plotTick / 2;
    if (p.YTickMode & 1) {
      platform::Line(-length, sy, 0, sy);
      PlotMoveTo(p.XMin, v);
      PlotDrawRel(-plotLength, 0);
    }
    if (p.YTickMode & 2) {
      platform::Line(length, sy, 0, sy);
      PlotMoveTo(p.XMin, v);
      PlotDrawRel(plotLength, 0);
    }
  }
  return maxLabelLength;
}

void KeepYTitle(const Pass& pass, std::size_t maxLabelLength, ObjList& annotations) {
  const DisplayParams& p = pass.p;
  SelectText(p, p.LabelSize, 10, Centre, Bottom);
  SetScreenTextDirection(1, 0);
  platform::MoveTo(-static_cast<int>(1.5 * pass.unitX), pass.h / 2);
  MoveByTextCells(-(static_cast<double>(maxLabelLength) + 2), 0);
  SetScreenTextDirection(0, 1);
  const int px = platform::GetX();
  const int py = platform::GetY();
  if (RemoveOldTitle<ObsoleteYAxisText>(annotations)) {
    RestoreFrameState(pass);
    SelectText(p, p.LabelSize, 10, Centre, Bottom);
    SetScreenTextDirection(0, 1);
    platform::MoveTo(px, py);
  }
  const std::string t = AxisTitleText(p.YLabel, p.YExponent);
  if (FindAnnotation<YAxisTitle>(annotations)) {
    static_cast<Annotation*>(annotations.Current())->SetText(t);
  } else {
    annotations.Append(std::make_unique<YAxisTitle>(pass.DataAtX(px), pass.DataAtY(py),
                                                    std::numbers::pi / 2, Centre, Bottom, t));
  }
}

// The legend's names as the screen writes them: colour by spectrum, a new line of 1.5
// character heights when a name starts at or beyond the right edge (a name itself may run
// past it).
void DrawScreenLegend(const Pass& pass, const SpectrumTable& spectra, int count) {
  const DisplayParams& p = pass.p;
  platform::MoveTo(pass.ScreenX(p.XMin), pass.h);
  MoveByTextCells(0, 3);
  SelectText(p, p.ScaleLabelSize, 15, Left, Bottom);
  DrawStrokeText("File(s): ");
  const int maxColour = std::max(platform::GetMaxColor(), 1);
  for (int i = 1; i <= count; ++i) {
    platform::SetColor(i % maxColour + 1);
    if (platform::GetX() >= pass.w) {
      platform::MoveRel(-platform::GetX(), 0);
      MoveByTextCells(0, 1.5);
    }
    DrawStrokeText(spectra.Slot(i).fileName + ' ');
  }
}

// On the plotter each name is underlined in its spectrum's line type with the spectrum pen,
// and the legend wraps when the pen reaches the right end of the plot area.
void PlotLegend(const Pass& pass, const SpectrumTable& spectra, int count) {
  if (!PlotActive()) return;
  const DisplayParams& p = pass.p;
  SelectText(p, p.ScaleLabelSize, 10, Left, Bottom);
  PlotMoveTo(p.XMin, p.YMin);
  PlotMoveByTextCells(0, 6);
  PlotPen(p.LabelPen);
  PlotStrokeText("File(s): ");
  for (int i = 1; i <= count; ++i) {
    const Spectrum& s = spectra.Slot(i);
    PlotPen(p.LabelPen);
    PlotLineType(-1);
    PlotStrokeText(s.fileName);
    PlotPen(p.SpectrumPen);
    PlotLineType(s.lineStyle);
    PlotMoveByTextCells(0, 0.3);
    PlotDrawRel(-PlotTextWidth(s.fileName), 0);
    PlotMoveByTextCells(0, -0.3);
    PlotMoveRel(PlotTextWidth(s.fileName), 0);
    PlotMoveByTextCells(1, 0);
    const std::int32_t x = PlotPos().x;
    if (x >= P2().x) {
      PlotMoveRel(-(x - P1().x), 0);
      PlotMoveByTextCells(0, 1.5);
    }
    PlotPen(p.LabelPen);
  }
}

void DrawLegend(const Pass& pass, const SpectrumTable& spectra) {
  const DisplayParams& p = pass.p;
  SetTextMarkup(false);  // file names show their "^" and "_"
  SelectText(p, p.ScaleLabelSize, 10, Left, Bottom);
  platform::SetColor(FrameColour);
  SetScreenTextDirection(1, 0);
  SetPlotTextDirection(1, 0);
  if (p.ShowFileNames) {
    const int count = std::clamp<int>(spectra.count, 0, MaxSpectra);
    DrawScreenLegend(pass, spectra, count);
    PlotLegend(pass, spectra, count);
  }
  SetTextMarkup(true);
}

}  // namespace

void DrawPlotFrame(const DisplayParams& params, int left, int top, int right, int bottom,
                   std::string_view plotOutputName, const SpectrumTable& spectra,
                   ObjList& annotations) {
  Pass pass;
  pass.p.FromRecord(params.ToRecord());
  const DisplayParams& p = pass.p;

  const int heightToWidth = std::clamp<int>(p.HeightToWidth, MinHeightToWidth,
                                            MaxHeightToWidth);
  pass.area = Proportioned(heightToWidth, left, top, right, bottom);
  ThePlotArea() = pass.area;
  InitScreenFonts(pass.area.left, pass.area.right);
  platform::SetViewPort(pass.area.left, pass.area.top, pass.area.right, pass.area.bottom,
                        false);
  pass.w = static_cast<std::int16_t>(pass.area.Width());
  pass.h = static_cast<std::int16_t>(pass.area.Height());
  platform::SetColor(FrameColour);
  pass.plotTick = PlotBegin(p.XMin, p.YMin, p.XMax, p.YMax, p.ShrinkFactor, heightToWidth,
                            plotOutputName);
  if (PlotActive()) InitPlotFonts();
  pass.unitX = pass.w / UnitsPerSide;
  pass.unitY = pass.h / UnitsPerSide;

  if (p.FrameTopRight) DrawTopRight(pass);
  DrawXAxis(pass);
  KeepXTitle(pass, annotations);
  const std::size_t maxLabelLength = DrawYAxis(pass);
  KeepYTitle(pass, maxLabelLength, annotations);
  DrawLegend(pass, spectra);
}

void DrawPlotFrame(const DisplayParams& params, int left, int top, int right, int bottom,
                   std::string_view plotOutputName) {
  DrawPlotFrame(params, left, top, right, bottom, plotOutputName, TheSpectrumTable(),
                TheAnnotationList());
}

}  // namespace kurvomat
