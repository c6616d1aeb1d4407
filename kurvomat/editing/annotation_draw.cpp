// Drawing of the annotations on the screen and into the plot file, and the editing of their
// texts in place.
#include "kurvomat/editing/annotation.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "kurvomat/editing/help_line.h"
#include "kurvomat/forms/form_key.h"
#include "kurvomat/output/device_round.h"
#include "kurvomat/output/plot_device.h"
#include "kurvomat/output/stroke_text.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "platform/graphics.h"
#include "platform/program.h"

namespace kurvomat {

namespace {

constexpr int HighlightColour = 14;
constexpr int BackgroundColour = 0;
constexpr int AbstractCallError = 300;
constexpr double BarbAngle = std::numbers::pi / 8;

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// Every screen drawing of an annotation works in the plot rectangle without clipping, so an
// annotation may reach beyond the axes.
void UsePlotViewPort() {
  const PlotArea& area = ThePlotArea();
  platform::SetViewPort(area.left, area.top, area.right, area.bottom, false);
}

ScreenPoint Anchor(const Annotation& a) { return {ScreenX(AxisX(a.x)), ScreenY(AxisY(a.y))}; }

void PlotMoveToAnchor(const Annotation& a) { PlotMoveTo(AxisX(a.x), AxisY(a.y)); }

// Annotation texts: font Font at LabelSize / 10, horizontal, with the given justification.
void SelectLabelText(int hJustify, int vJustify) {
  const DisplayParams& p = TheDisplayParams();
  const auto size = static_cast<std::int16_t>(p.LabelSize);
  platform::SetTextStyle(static_cast<std::int16_t>(p.Font), 0, 0);
  platform::SetUserCharSize(size, 10, size, 10);
  platform::SetTextJustify(hJustify, vJustify);
}

void SetSolidLine() { platform::SetLineStyle(platform::LineStyle::Solid, 0xFFFF, 1); }

// Screen x aspect / y aspect: a vertical length of n pixels looks like n * this horizontally.
double AspectXY() {
  int xAspect = 1;
  int yAspect = 1;
  platform::GetAspectRatio(xAspect, yAspect);
  return yAspect != 0 ? static_cast<double>(xAspect) / yAspect : 1.0;
}

// The unit of value marks: a fortieth of the plot rectangle's width, and the same length
// measured in rows.
double MarkUnit() { return ThePlotArea().Width() / 40.0; }

// The screen plot rectangle's width to height against the paper's: text directions on the
// plotter are corrected by it so that a text keeps its direction relative to the data. A
// rectangle without height (nothing sensible to keep) leaves the direction as it is.
double ProportionCorrection() {
  const PlotArea& area = ThePlotArea();
  const double screen = static_cast<double>(area.Width()) / (area.top - area.bottom);
  const double paper = static_cast<double>(P2().x - P1().x) / (P1().y - P2().y);
  const double r = screen / paper;
  return std::isfinite(r) && r != 0 ? r : 1.0;
}

struct Direction {
  double x = 1.0;
  double y = 0.0;
};

Direction Normalised(double dx, double dy) {
  const double l = std::hypot(dx, dy);
  if (!(l > 0) || !std::isfinite(l)) return {};
  return {dx / l, dy / l};
}

}  // namespace

// The text editor shared by the text labels and the value marks (the anchor's screen
// position plus (dx, dy) is where the text stands). The annotation is removed from the screen
// while it is edited and not drawn again here: the callers redraw.
bool Annotation::EditText(std::int16_t dx, std::int16_t dy) {
  ShowHelpLine("", HelpTypingKeys);
  UsePlotViewPort();
  SelectLabelText(hJustify, vJustify);
  SetScreenTextDirection(std::cos(angle), std::sin(angle));
  const ScreenPoint anchor = Anchor(*this);
  const int tx = anchor.x + dx;
  const int ty = anchor.y + dy;

  platform::SetColor(BackgroundColour);
  DrawStrokeTextAt(tx, ty, text);
  SetTextMarkup(false);  // the "^" and "_" typed are seen as typed
  std::string working = text;
  platform::SetColor(HighlightColour);
  DrawStrokeTextAt(tx, ty, working);

  bool accepted = false;
  for (;;) {
    const FormKey key = ReadFormKey();
    if (key >= 32) {
      if (working.size() >= TextCapacity) continue;
      working.push_back(static_cast<char>(key));
      // Just the new character, after what is drawn so far.
      platform::SetColor(HighlightColour);
      platform::SetTextJustify(0, 0);
      DrawStrokeText(std::string(1, static_cast<char>(key)));
      platform::SetTextJustify(hJustify, vJustify);
    } else if (key == KeyBackspace) {
      platform::SetColor(BackgroundColour);
      DrawStrokeTextAt(tx, ty, working);
      if (!working.empty()) working.pop_back();
      platform::SetColor(HighlightColour);
      DrawStrokeTextAt(tx, ty, working);
    } else if (key == KeyEnter) {
      SetText(working);
      accepted = true;
      break;
    } else if (key == KeyEsc) {
      break;
    }
  }

  platform::SetColor(BackgroundColour);
  DrawStrokeTextAt(tx, ty, working);
  SetTextMarkup(true);
  return accepted;
}

// The program never makes an object of the abstract class; one that a foreign file slipped
// in ends the program with the run-time error the class has always given.
void Annotation::Draw() { platform::RunError(AbstractCallError, "Abstrakte Methode aufgerufen"); }
void Annotation::Plot() { platform::RunError(AbstractCallError, "Abstrakte Methode aufgerufen"); }

void Annotation::Highlight() {
  platform::SetColor(HighlightColour);
  Draw();
}

// Overdrawing in the background colour: whatever lay under the annotation (an axis, a
// spectrum) keeps a gap until the next full redraw.
void Annotation::Erase() {
  platform::SetColor(BackgroundColour);
  Draw();
}

void TextLabel::Draw() {
  UsePlotViewPort();
  SelectLabelText(hJustify, vJustify);
  SetScreenTextDirection(std::cos(angle), std::sin(angle));
  const ScreenPoint anchor = Anchor(*this);
  DrawStrokeTextAt(anchor.x, anchor.y, text);
}

void TextLabel::Plot() {
  if (!PlotActive()) return;
  const double r = ProportionCorrection();
  PlotClipOff();
  PlotMoveToAnchor(*this);
  PlotPen(TheDisplayParams().LabelPen);
  SetPlotTextDirection(std::cos(angle) / r, std::sin(angle));
  SelectLabelText(hJustify, vJustify);
  PlotStrokeText(text);
}

bool XAxisTitle::EditText(std::int16_t, std::int16_t) { return true; }
bool YAxisTitle::EditText(std::int16_t, std::int16_t) { return true; }

// The text of a value mark stands 1.5 units beyond the anchor, after its leader line.
bool XValueMark::EditText(std::int16_t, std::int16_t) {
  const double unit = MarkUnit();
  const double unitY = unit * AspectXY();
  return Annotation::EditText(static_cast<std::int16_t>(RoundDevice(std::cos(angle) * 1.5 * unit)),
                              static_cast<std::int16_t>(-RoundDevice(std::sin(angle) * 1.5 * unitY)));
}

void XValueMark::Draw() {
  UsePlotViewPort();
  const double unit = MarkUnit();
  const double unitY = unit * AspectXY();
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const ScreenPoint anchor = Anchor(*this);
  SetSolidLine();
  platform::Line(anchor.x, anchor.y, anchor.x + RoundDevice(c * unit), anchor.y - RoundDevice(s * unitY));
  SelectLabelText(0, 1);
  SetScreenTextDirection(c, s);
  DrawStrokeTextAt(anchor.x + RoundDevice(c * 1.5 * unit), anchor.y - RoundDevice(s * 1.5 * unitY), text);
}

void XValueMark::Plot() {
  if (!PlotActive()) return;
  const DisplayParams& p = TheDisplayParams();
  const double r = ProportionCorrection();
  const Direction d = Normalised(std::cos(angle) / r / AspectXY(), std::sin(angle));
  // Measured with the text settings the previous text left behind, as the plot files of
  // this program always were.
  const int w = PlotTextWidth("W");
  PlotClipOff();
  PlotPen(p.TickPen);
  PlotMoveToAnchor(*this);
  PlotDrawRel(RoundDevice(w * d.x), RoundDevice(w * d.y));
  PlotPen(p.LabelPen);
  SelectLabelText(0, 1);
  SetPlotTextDirection(d.x, d.y);
  PlotMoveByTextCells(1, 0);
  PlotStrokeText(text);
}

bool Arrow::EditText(std::int16_t, std::int16_t) { return true; }

// Tail at the anchor, head 2 * ScaleLabelSize pixels along the angle, two barbs of a third
// of that at +-22.5 degrees.
void Arrow::Draw() {
  UsePlotViewPort();
  const double length = 2.0 * static_cast<std::int16_t>(TheDisplayParams().ScaleLabelSize);
  const double lengthY = length * AspectXY();
  const ScreenPoint p = Anchor(*this);
  const ScreenPoint tip{p.x + RoundDevice(std::cos(angle) * length),
                        p.y - RoundDevice(std::sin(angle) * lengthY)};
  SetSolidLine();
  platform::Line(p.x, p.y, tip.x, tip.y);
  for (const double barb : {angle + BarbAngle, angle - BarbAngle}) {
    platform::Line(tip.x, tip.y, tip.x - RoundDevice(std::cos(barb) * length / 3),
                   tip.y + RoundDevice(std::sin(barb) * lengthY / 3));
  }
  platform::MoveTo(p.x, p.y);
}

// On paper the arrow points along its angle itself, without the proportion correction of
// the texts.
void Arrow::Plot() {
  if (!PlotActive()) return;
  const DisplayParams& p = TheDisplayParams();
  PlotClipOff();
  PlotPen(p.LabelPen);
  PlotMoveToAnchor(*this);
  const double length = 20.0 * static_cast<std::int16_t>(p.ScaleLabelSize);
  PlotDrawRel(RoundDevice(std::cos(angle) * length), RoundDevice(std::sin(angle) * length));
  const int bx1 = -RoundDevice(std::cos(angle + BarbAngle) * length / 3);
  const int by1 = -RoundDevice(std::sin(angle + BarbAngle) * length / 3);
  PlotDrawRel(bx1, by1);
  PlotMoveRel(-bx1, -by1);
  PlotDrawRel(-RoundDevice(std::cos(angle - BarbAngle) * length / 3),
              -RoundDevice(std::sin(angle - BarbAngle) * length / 3));
  PlotMoveToAnchor(*this);
}

}  // namespace kurvomat
