// Automatic axis scaling from the data range, the tick layout walk, and the texts of tick
// labels and axis titles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kurvomat {

class DisplayParams;

// Integer part towards zero for v >= 0, integer part minus one for v < 0 (so -2.0 gives -3).
// Clamped to the 32-bit range; NaN gives 0.
std::int32_t FloorInt(double v);

struct AxisScale {
  double min = 0.0;
  double max = 0.0;
  double step = 0.0;
  std::int32_t exponent = 0;
};

// The tick step of the automatic scaling for an axis from min to max whose step is measured
// in units of 10^(exponent - 1): (max - min) / 5 rounded down to a multiple of half that unit.
double TickStepFor(double min, double max, std::int32_t exponent);

// One axis from its data range. Input the plotter never passes (high <= low, values that are
// not finite, or no positive value on a logarithmic axis) is repaired to a range of width 1
// instead of giving NaN.
AxisScale ScaleAxis(bool log, bool fixedExponent, double low, double high);

// Switches from the command line that keep an axis's label exponent at 0.
struct ExponentSwitches {
  bool fixedX = false;
  bool fixedY = false;
};
ExponentSwitches& TheExponentSwitches();

// Sets XMin, XMax, XTickStep, XExponent, XTickStart (and the y twins) from the data range.
void AutoScale(double xLow, double xHigh, double yLow, double yHigh, DisplayParams& params,
               const ExponentSwitches& switches);
// The same with the program's switches.
void AutoScale(double xLow, double xHigh, double yLow, double yHigh, DisplayParams& params);

struct Tick {
  double position = 0.0;  // axis units
  bool major = false;
  bool labelled = false;  // a major tick with tick mode not 0
};

// The ticks of one axis, in the order laid out: from start by repeated addition of
// step / (minorTicks + 1) while the position is within max (towards max on a mirrored axis,
// which needs a negative step). No lower test. A step of 0 or of the wrong sign gives none; a
// negative minor count counts as 0, and the walk stops after MaxTicks ticks, so a step far
// too small for its range cannot hang the drawing.
inline constexpr std::size_t MaxTicks = 20000;
std::vector<Tick> LayoutTicks(double min, double max, double start, double step,
                              std::int32_t minorTicks, std::int32_t tickMode);
std::vector<Tick> LayoutXTicks(const DisplayParams& params);
std::vector<Tick> LayoutYTicks(const DisplayParams& params);

// v / 10^exponent in fixed point with exactly `decimals` digits (no point for 0), a leading
// "-" for negative values, no padding.
std::string TickLabelText(double v, std::int32_t exponent, std::int32_t decimals);
// The first "$" becomes "10^<exponent>^" and then the first "&" "10^<-exponent>^"; with
// exponent 0 both are only deleted.
std::string AxisTitleText(std::string_view label, std::int32_t exponent);

}  // namespace kurvomat
