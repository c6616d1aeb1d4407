// Display parameters: the one record that says how the plot looks, its stored forms (229
// bytes, and 228 bytes in version 1.1 files), and the coordinate mapping from data values to
// axis values to screen pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "kurvomat/render/plot_area.h"
#include "kurvomat/spectra/object.h"
#include "kurvomat/spectra/text_capacity.h"

namespace kurvomat {

class ObjList;

inline constexpr std::size_t DisplayRecordSizeV11 = 228;
inline constexpr std::size_t DisplayRecordSize = 229;

// Decimal logarithm and power of ten through ln 10, as the whole plotter computes them (so
// exact decades land where they always did). Log10 of a value that is not positive is -inf.
double Log10(double v);
double Pow10(double v);

// The record of version 1.1: fields 1 to 34, in stored order. Ranges and ticks are in axis
// units. Strings are code page 437 and at most their capacity long.
class DisplayParamsV11 : public Object {
 public:
  DisplayParamsV11() { InitV11(); }

  // Fields 1 to 34 to their defaults.
  void InitV11();

  // The 228-byte record (offset 0: a type tag, written as zeros, ignored on reading).
  std::array<std::uint8_t, DisplayRecordSizeV11> ToRecordV11() const;
  // Takes the fields from bytes 2 .. 227 of a record of at least 228 bytes; lengths above a
  // string's capacity are cut to it, and any non-zero flag byte counts as on.
  void FromRecordV11(std::span<const std::uint8_t> record);

  double XMin = 0.0;
  double XMax = 0.0;
  double XTickStart = 0.0;
  double XTickStep = 0.0;
  std::int32_t XTickMode = 1;    // 0 none; bit 0 outside, bit 1 inside; non-zero: labels
  std::int32_t XMinorTicks = 0;  // 0 .. 50
  std::int32_t XExponent = 0;
  double YMin = 0.0;
  double YMax = 0.0;
  double YTickStart = 0.0;
  double YTickStep = 0.0;
  std::int32_t YTickMode = 1;
  std::int32_t YMinorTicks = 0;
  std::int32_t YExponent = 0;
  std::int32_t AxisPen = 1;
  std::int32_t TickPen = 2;
  std::int32_t LabelPen = 3;
  std::int32_t SpectrumPen = 4;
  std::string XLabel;  // at most 33 characters
  std::string YLabel;
  bool XLog = false;
  bool YLog = false;
  std::int32_t XDecimals = 0;
  std::int32_t YDecimals = 0;
  std::int32_t Font = 1;
  std::int32_t HeightToWidth = 77;
  std::int32_t LabelSize = 12;
  std::int32_t ScaleLabelSize = 12;
  std::int32_t SymbolSize = 12;
  double ShrinkFactor = 1.0;
  bool SoftClip = true;
  bool ShowFileNames = true;
  std::string PlotFileName;  // at most 12 characters
  bool SaveGraphic = true;
};

// The current record: the 1.1 fields and FrameTopRight, with the mapping.
class DisplayParams : public DisplayParamsV11 {
 public:
  DisplayParams() { Init(); }

  // All 35 fields to their defaults.
  void Init();

  // The 229-byte record.
  std::array<std::uint8_t, DisplayRecordSize> ToRecord() const;
  // Takes the fields from bytes 2 .. 228 of a record of at least 229 bytes (see
  // FromRecordV11).
  void FromRecord(std::span<const std::uint8_t> record);
  // Takes fields 1 to 34 of a 1.1 record and switches FrameTopRight off.
  void AssignFromV11(const DisplayParamsV11& old);

  // Data units to axis units: the decimal logarithm on a logarithmic axis.
  double AxisX(double x) const { return XLog ? Log10(x) : x; }
  double AxisY(double y) const { return YLog ? Log10(y) : y; }
  // Axis units back to data units.
  double DataX(double v) const { return XLog ? Pow10(v) : v; }
  double DataY(double v) const { return YLog ? Pow10(v) : v; }

  // Axis units to pixels of the plot rectangle, rounded half to even. A range of zero width
  // or a value far outside never gives NaN: results are clamped to 16 bits, and a value that
  // has no place (0/0) maps to 0.
  std::int16_t ScreenX(double v, const PlotArea& area) const;
  std::int16_t ScreenY(double v, const PlotArea& area) const;
  // Pixels back to axis units; a plot rectangle of zero width or height gives XMin or YMin.
  double ScreenToAxisX(std::int16_t px, const PlotArea& area) const;
  double ScreenToAxisY(std::int16_t py, const PlotArea& area) const;

  // With SoftClip on: true for a point (axis units) outside the axes; points on a limit are
  // inside. A mirrored axis is tested between its two ends.
  bool IsSoftClipped(double x, double y) const;

  // The base of the plot and graphic file names, in the system's bytes: the name the "p"
  // parameter gave while PlotFileName still holds what the field kept of it, else the
  // stored code page 437 text of PlotFileName as a name.
  std::string PlotFileBase() const;

  bool FrameTopRight = false;
  // The whole plot file name as given (not stored; PlotFileName keeps what fits).
  std::string givenPlotFileName;
};

// The program's current display parameters.
DisplayParams& TheDisplayParams();

// The mapping with the current display parameters and plot rectangle.
inline double AxisX(double x) { return TheDisplayParams().AxisX(x); }
inline double AxisY(double y) { return TheDisplayParams().AxisY(y); }
inline double DataX(double v) { return TheDisplayParams().DataX(v); }
inline double DataY(double v) { return TheDisplayParams().DataY(v); }
inline std::int16_t ScreenX(double v) { return TheDisplayParams().ScreenX(v, ThePlotArea()); }
inline std::int16_t ScreenY(double v) { return TheDisplayParams().ScreenY(v, ThePlotArea()); }
inline double ScreenToAxisX(std::int16_t px) {
  return TheDisplayParams().ScreenToAxisX(px, ThePlotArea());
}
inline double ScreenToAxisY(std::int16_t py) {
  return TheDisplayParams().ScreenToAxisY(py, ThePlotArea());
}
inline bool IsSoftClipped(double x, double y) { return TheDisplayParams().IsSoftClipped(x, y); }

// Rewrite the x (or y) data position of every annotation of the list when the axis was
// switched to logarithmic (ToLog) or back (ToLinear), keeping each annotation's fraction of
// the axis. Ranges in axis units. A position that would not be finite stays as it was.
void ConvertXToLog(double oldMin, double oldMax, double newMin, double newMax, ObjList& list);
void ConvertYToLog(double oldMin, double oldMax, double newMin, double newMax, ObjList& list);
void ConvertXToLinear(double oldMin, double oldMax, double newMin, double newMax, ObjList& list);
void ConvertYToLinear(double oldMin, double oldMax, double newMin, double newMax, ObjList& list);

}  // namespace kurvomat
