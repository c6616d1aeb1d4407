// Display parameters: defaults, the stored records, the coordinate mapping and the conversion
// of annotation positions between linear and logarithmic axes.
#include "kurvomat/render/display_params.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/output/device_round.h"
#include "kurvomat/spectra/byte_order.h"
#include "kurvomat/spectra/obj_list.h"
#include "platform/console.h"

namespace kurvomat {

namespace {

// ln 10 from the 4-byte real 10.0, computed once. Logarithms and powers are formed in
// extended precision and rounded to a double only at the end, so Pow10 of a whole number is
// the exact power (the scaling relies on 80 / Pow10(1) being 8, not 7.999...).
const long double Ln10 = std::log(static_cast<long double>(10.0f));

// Offsets of the stored record; offset 0 holds a type tag that readers ignore.
enum Offset : std::size_t {
  // Reals take 8 bytes and integers 4, packed without padding. Many offsets are not multiples of
  // the field size, so the fields are moved one at a time instead of laying a struct over the
  // record. Changing an offset makes existing records unreadable.
  OffXMin = 2,
  OffXMax = 10,
  OffXTickStart = 18,
  OffXTickStep = 26,
  OffXTickMode = 34,
  OffXMinorTicks = 38,
  OffXExponent = 42,
  OffYMin = 46,
  OffYMax = 54,
  OffYTickStart = 62,
  OffYTickStep = 70,
  OffYTickMode = 78,
  OffYMinorTicks = 82,
  OffYExponent = 86,
  OffAxisPen = 90,
  OffTickPen = 94,
  OffLabelPen = 98,
  OffSpectrumPen = 102,
  OffXLabel = 106,
  // Each axis label has a slot of 34 bytes, so AxisLabelCapacity cannot grow without moving
  // everything behind it.
  OffYLabel = 140,
  OffXLog = 174,
  OffYLog = 175,
  OffXDecimals = 176,
  OffYDecimals = 180,
  OffFont = 184,
  OffHeightToWidth = 188,
  OffLabelSize = 192,
  OffScaleLabelSize = 196,
  OffSymbolSize = 200,
  OffShrinkFactor = 204,
  OffSoftClip = 212,
  OffShowFileNames = 213,
  OffPlotFileName = 214,
  OffSaveGraphic = 227,
  // Belongs only to the longer record of DisplayParams; the V11 functions neither write nor read
  // it.
  OffFrameTopRight = 228,
};

// The casts here and in GetInt keep the bit pattern, so negative values such as an exponent of -3
// survive the round trip.
void PutInt(std::uint8_t* record, std::size_t offset, std::int32_t v) {
  PutLe32(record + offset, static_cast<std::uint32_t>(v));
}
std::int32_t GetInt(const std::uint8_t* record, std::size_t offset) {
  return static_cast<std::int32_t>(GetLe32(record + offset));
}

// Takes the limits in either order, because a mirrored axis has its minimum above its maximum.
// Both ends count as inside, and a NaN is never between.
bool Between(double v, double a, double b) {
  return a <= b ? (v >= a && v <= b) : (v >= b && v <= a);
}

}  // namespace

double Log10(double v) {
  // Written as a negated comparison so that NaN takes this branch together with zero and negative
  // values. ScaleAxis and ConvertPositions recognise such input by the result not being finite.
  if (!(v > 0.0)) return -std::numeric_limits<double>::infinity();
  return static_cast<double>(std::log(static_cast<long double>(v)) / Ln10);
}

// Large arguments overflow to infinity, and minus infinity gives 0, which is finite and passes
// later isfinite tests.
double Pow10(double v) { return static_cast<double>(std::exp(v * Ln10)); }

// The ranges start out empty (0 to 0). The mapping functions divide by them, so real limits have
// to be set, by AutoScale or from a record, before anything is mapped.
void DisplayParamsV11::InitV11() {
  XMin = XMax = XTickStart = XTickStep = 0.0;
  XTickMode = 1;
  XMinorTicks = 0;
  XExponent = 0;
  YMin = YMax = YTickStart = YTickStep = 0.0;
  YTickMode = 1;
  YMinorTicks = 0;
  YExponent = 0;
  AxisPen = 1;
  TickPen = 2;
  LabelPen = 3;
  SpectrumPen = 4;
  XLabel.clear();
  YLabel.clear();
  XLog = YLog = false;
  XDecimals = YDecimals = 0;
  Font = 1;
  HeightToWidth = 77;
  LabelSize = 12;
  ScaleLabelSize = 12;
  SymbolSize = 12;
  ShrinkFactor = 1.0;
  SoftClip = true;
  ShowFileNames = true;
  PlotFileName.clear();
  SaveGraphic = true;
}

std::array<std::uint8_t, DisplayRecordSizeV11> DisplayParamsV11::ToRecordV11() const {
  // Zero-initialised, so the type tag and any byte without a field are written as 0.
  std::array<std::uint8_t, DisplayRecordSizeV11> record{};
  std::uint8_t* r = record.data();
  PutReal(r + OffXMin, XMin);
  PutReal(r + OffXMax, XMax);
  PutReal(r + OffXTickStart, XTickStart);
  PutReal(r + OffXTickStep, XTickStep);
  PutInt(r, OffXTickMode, XTickMode);
  PutInt(r, OffXMinorTicks, XMinorTicks);
  PutInt(r, OffXExponent, XExponent);
  PutReal(r + OffYMin, YMin);
  PutReal(r + OffYMax, YMax);
  PutReal(r + OffYTickStart, YTickStart);
  PutReal(r + OffYTickStep, YTickStep);
  PutInt(r, OffYTickMode, YTickMode);
  PutInt(r, OffYMinorTicks, YMinorTicks);
  PutInt(r, OffYExponent, YExponent);
  PutInt(r, OffAxisPen, AxisPen);
  PutInt(r, OffTickPen, TickPen);
  PutInt(r, OffLabelPen, LabelPen);
  PutInt(r, OffSpectrumPen, SpectrumPen);
  PutString(r + OffXLabel, AxisLabelCapacity, XLabel);
  PutString(r + OffYLabel, AxisLabelCapacity, YLabel);
  r[OffXLog] = XLog ? 1 : 0;
  r[OffYLog] = YLog ? 1 : 0;
  PutInt(r, OffXDecimals, XDecimals);
  PutInt(r, OffYDecimals, YDecimals);
  PutInt(r, OffFont, Font);
  PutInt(r, OffHeightToWidth, HeightToWidth);
  PutInt(r, OffLabelSize, LabelSize);
  PutInt(r, OffScaleLabelSize, ScaleLabelSize);
  PutInt(r, OffSymbolSize, SymbolSize);
  PutReal(r + OffShrinkFactor, ShrinkFactor);
  r[OffSoftClip] = SoftClip ? 1 : 0;
  r[OffShowFileNames] = ShowFileNames ? 1 : 0;
  PutString(r + OffPlotFileName, PlotFileNameCapacity, PlotFileName);
  r[OffSaveGraphic] = SaveGraphic ? 1 : 0;
  return record;
}

// The record must hold at least DisplayRecordSizeV11 bytes: the fields are read at fixed offsets,
// and the assert is gone in builds with NDEBUG. A longer record is accepted and its tail ignored,
// which FromRecord relies on.
void DisplayParamsV11::FromRecordV11(std::span<const std::uint8_t> record) {
  assert(record.size() >= DisplayRecordSizeV11 && "a whole record");
  const std::uint8_t* r = record.data();
  XMin = GetReal(r + OffXMin);
  XMax = GetReal(r + OffXMax);
  XTickStart = GetReal(r + OffXTickStart);
  XTickStep = GetReal(r + OffXTickStep);
  XTickMode = GetInt(r, OffXTickMode);
  XMinorTicks = GetInt(r, OffXMinorTicks);
  XExponent = GetInt(r, OffXExponent);
  YMin = GetReal(r + OffYMin);
  YMax = GetReal(r + OffYMax);
  YTickStart = GetReal(r + OffYTickStart);
  YTickStep = GetReal(r + OffYTickStep);
  YTickMode = GetInt(r, OffYTickMode);
  YMinorTicks = GetInt(r, OffYMinorTicks);
  YExponent = GetInt(r, OffYExponent);
  AxisPen = GetInt(r, OffAxisPen);
  TickPen = GetInt(r, OffTickPen);
  LabelPen = GetInt(r, OffLabelPen);
  SpectrumPen = GetInt(r, OffSpectrumPen);
  XLabel = GetString(r + OffXLabel, AxisLabelCapacity);
  YLabel = GetString(r + OffYLabel, AxisLabelCapacity);
  // Any byte other than 0 counts as true; writing the record again turns it into 1.
  XLog = r[OffXLog] != 0;
  YLog = r[OffYLog] != 0;
  XDecimals = GetInt(r, OffXDecimals);
  YDecimals = GetInt(r, OffYDecimals);
  Font = GetInt(r, OffFont);
  HeightToWidth = GetInt(r, OffHeightToWidth);
  LabelSize = GetInt(r, OffLabelSize);
  ScaleLabelSize = GetInt(r, OffScaleLabelSize);
  SymbolSize = GetInt(r, OffSymbolSize);
  ShrinkFactor = GetReal(r + OffShrinkFactor);
  SoftClip = r[OffSoftClip] != 0;
  ShowFileNames = r[OffShowFileNames] != 0;
  PlotFileName = GetString(r + OffPlotFileName, PlotFileNameCapacity);
  SaveGraphic = r[OffSaveGraphic] != 0;
}

void DisplayParams::Init() {
  InitV11();
  FrameTopRight = false;
  givenPlotFileName.clear();
}

// The stored name is in code page 437 and limited in length, while givenPlotFileName keeps the
// full name. It is used only while its converted, shortened form still equals PlotFileName. After
// FromRecord has loaded another name the two differ, and the stored one is returned, converted to
// UTF-8.
std::string DisplayParams::PlotFileBase() const {
  if (!givenPlotFileName.empty() &&
      platform::NameToCp437(givenPlotFileName).substr(0, PlotFileNameCapacity) == PlotFileName) {
    return givenPlotFileName;
  }
  return platform::Cp437ToUtf8(PlotFileName);
}

std::array<std::uint8_t, DisplayRecordSize> DisplayParams::ToRecord() const {
  std::array<std::uint8_t, DisplayRecordSize> record{};
  // The longer record begins with the complete V11 record, so the old part is copied unchanged and
  // only the additional flag is set behind it.
  const auto old = ToRecordV11();
  std::copy(old.begin(), old.end(), record.begin());
  record[OffFrameTopRight] = FrameTopRight ? 1 : 0;
  return record;
}

void DisplayParams::FromRecord(std::span<const std::uint8_t> record) {
  assert(record.size() >= DisplayRecordSize && "a whole record");
  FromRecordV11(record);
  FrameTopRight = record[OffFrameTopRight] != 0;
}

// Goes through the record form, so exactly the stored fields are taken over. The V11 record has no
// frame flag, so it is set to the same default as in Init.
void DisplayParams::AssignFromV11(const DisplayParamsV11& old) {
  FromRecordV11(old.ToRecordV11());
  FrameTopRight = false;
}

// The value must be in the units of XMin and XMax, so a logarithm where these are logarithms. The
// result counts from the left edge of the area: with limits 10 and 90 and a width of 400, 50 gives
// pixel 200. XMin and XMax must differ.
std::int16_t DisplayParams::ScreenX(double v, const PlotArea& area) const {
  const double w = area.Width();
  return RoundPixel((v - XMin) / (XMax - XMin) * w);
}

std::int16_t DisplayParams::ScreenY(double v, const PlotArea& area) const {
  const double h = area.Height();
  // Screen rows count downwards, so the height above the bottom is subtracted from h. Rounding
  // that height first settles half pixels as seen from the bottom edge; for a whole h the outer
  // rounding then changes nothing.
  return RoundPixel(h - RoundPixel((v - YMin) / (YMax - YMin) * h));
}

double DisplayParams::ScreenToAxisX(std::int16_t px, const PlotArea& area) const {
  const double w = area.Width();
  // An area without width has no position to convert; returning the minimum avoids dividing by
  // zero.
  if (w == 0.0) return XMin;
  return XMin + px / w * (XMax - XMin);
}

double DisplayParams::ScreenToAxisY(std::int16_t py, const PlotArea& area) const {
  const double h = area.Height();
  if (h == 0.0) return YMin;
  // Undoes the flip of ScreenY: row 0 gives YMax and row h gives YMin.
  return YMin + (h - py) / h * (YMax - YMin);
}

// Points exactly on a limit are kept. A NaN coordinate counts as clipped, since Between rejects
// it.
bool DisplayParams::IsSoftClipped(double x, double y) const {
  if (!SoftClip) return false;
  return !Between(x, XMin, XMax) || !Between(y, YMin, YMax);
}

DisplayParams& TheDisplayParams() {
  // Built on the first call; later calls return the same object, so changes are seen by all users
  // of the reference.
  static DisplayParams params;
  return params;
}

namespace {

enum class Axis { X, Y };

template <class Convert>
void ConvertPositions(Axis axis, ObjList& list, Convert convert) {
  for (ListNode& node : list) {
    // The list may hold other kinds of nodes, which are passed over.
    auto* annotation = dynamic_cast<Annotation*>(&node);
    if (annotation == nullptr) continue;
    double& v = axis == Axis::X ? annotation->x : annotation->y;
    const double converted = convert(v);
    // A position that cannot be converted stays as it was, for example 0 on the way to a linear
    // axis, whose logarithm is minus infinity.
    if (std::isfinite(converted)) v = converted;
  }
}

// Keeps each annotation at the same fraction of the axis. The new limits are logarithms, but the
// stored position is a plain value, hence the final Pow10: from 0 to 100 onto 0 to 2, position 50
// maps to 1 and is stored as 10. The old limits must differ.
void ToLog(Axis axis, double oldMin, double oldMax, double newMin, double newMax,
           ObjList& list) {
  ConvertPositions(axis, list, [=](double v) {
    return Pow10(newMin + (v - oldMin) * (newMax - newMin) / (oldMax - oldMin));
  });
}

// The inverse of ToLog, with the old limits as logarithms: 10 on an axis from 0 to 2 has logarithm
// 1, half way, and becomes 50 on 0 to 100.
void ToLinear(Axis axis, double oldMin, double oldMax, double newMin, double newMax,
              ObjList& list) {
  ConvertPositions(axis, list, [=](double v) {
    return newMin + (Log10(v) - oldMin) * (newMax - newMin) / (oldMax - oldMin);
  });
}

}  // namespace

// Positions are changed in place, so a switch of axis type needs exactly one call, with the limits
// from before and after it. The same holds for the three functions below.
void ConvertXToLog(double oldMin, double oldMax, double newMin, double newMax, ObjList& list) {
  ToLog(Axis::X, oldMin, oldMax, newMin, newMax, list);
}
void ConvertYToLog(double oldMin, double oldMax, double newMin, double newMax, ObjList& list) {
  ToLog(Axis::Y, oldMin, oldMax, newMin, newMax, list);
}
void ConvertXToLinear(double oldMin, double oldMax, double newMin, double newMax,
                      ObjList& list) {
  ToLinear(Axis::X, oldMin, oldMax, newMin, newMax, list);
}
void ConvertYToLinear(double oldMin, double oldMax, double newMin, double newMax,
                      ObjList& list) {
  ToLinear(Axis::Y, oldMin, oldMax, newMin, newMax, list);
}

}  // namespace kurvomat
