// The editing commands that make new annotations.
#include "kurvomat/editing/new_annotations.h"

#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

#include "kurvomat/editing/crosshair.h"
#include "kurvomat/editing/cursor.h"
#include "kurvomat/editing/help_line.h"
#include "kurvomat/render/axis_scaling.h"
#include "kurvomat/render/display_params.h"

namespace kurvomat {

namespace {

constexpr std::int16_t Left = 0;
constexpr std::int16_t Bottom = 0;
constexpr std::int16_t Middle = 1;

// Fixed-point with the given decimals and no padding, as the tick labels are written (so a
// mark reads like the axis it stands on; "-0" is written "0").
std::string ValueText(double v, std::int32_t decimals) { return TickLabelText(v, 0, decimals); }

// Help line and crosshair for choosing the place of a new annotation, from the centre.
bool ChoosePlace() {
  ShowHelpLine("", HelpPositionKeys);
  TheCrosshair().Init(CentreX(), CentreY());
  return PositionCursor();
}

// The value mark's first form: upright, showing x.
NewAnnotation NewValueMark(std::unique_ptr<XValueMark> mark) {
  mark->Init(CentreX(), CentreY(), 0.0, Left, Middle, "");
  NewAnnotation result{std::move(mark), false};
  if (!ChoosePlace()) return result;
  Annotation& a = *result.annotation;
  const Crosshair& cursor = TheCrosshair();
  a.SetText(ValueText(cursor.x, TheDisplayParams().XDecimals));
  a.x = DataX(cursor.x);
  a.y = DataY(cursor.y);
  a.angle = std::numbers::pi / 2;
  a.hJustify = Left;
  a.vJustify = Middle;
  a.Highlight();
  result.completed = true;
  return result;
}

}  // namespace

double CentreX() {
  const DisplayParams& p = TheDisplayParams();
  return p.XMin + (p.XMax - p.XMin) / 2;
}

double CentreY() {
  const DisplayParams& p = TheDisplayParams();
  return p.YMin + (p.YMax - p.YMin) / 2;
}

NewAnnotation NewXValueMark() { return NewValueMark(std::make_unique<XValueMark>()); }

NewAnnotation NewYValueMark() {
  NewAnnotation result = NewValueMark(std::make_unique<YValueMark>());
  if (!result.completed) return result;
  Annotation& a = *result.annotation;
  a.Erase();
  a.angle = 0.0;
  a.SetText(ValueText(AxisY(a.y), TheDisplayParams().YDecimals));
  a.Highlight();
  return result;
}

NewAnnotation NewTextLabel() {
  NewAnnotation result{std::make_unique<TextLabel>(1.0, 1.0, 0.0, Left, Bottom, ""), false};
  if (!ChoosePlace()) return result;
  Annotation& a = *result.annotation;
  a.x = DataX(TheCrosshair().x);
  a.y = DataY(TheCrosshair().y);
  result.completed = a.EditText(0, 0);
  a.hJustify = Left;
  a.vJustify = Bottom;
  a.Highlight();
  return result;
}

NewAnnotation NewArrow() {
  NewAnnotation result{std::make_unique<Arrow>(1.0, 1.0, 0.0, Left, Bottom, ""), false};
  if (!ChoosePlace()) return result;
  Annotation& a = *result.annotation;
  a.x = DataX(TheCrosshair().x);
  a.y = DataY(TheCrosshair().y);
  a.hJustify = Left;
  a.vJustify = Bottom;
  a.Highlight();
  result.completed = true;
  return result;
}

}  // namespace kurvomat
