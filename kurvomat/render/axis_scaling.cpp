// Automatic axis scaling, tick layout, tick label and axis title texts.
#include "kurvomat/render/axis_scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "kurvomat/render/display_params.h"

namespace kurvomat {

namespace {

// Turns a data range into axis limits, tick step and label exponent, walks the ticks between the
// limits, and formats their labels and the axis title. ScaleAxis works out one axis, AutoScale
// stores both results in DisplayParams, and LayoutXTicks and LayoutYTicks read them back from
// there. On a logarithmic axis the limits and the step are decimal logarithms. One exponent has to
// serve both label texts: TickLabelText divides by the power of ten that AxisTitleText writes into
// the title.
constexpr double MajorIntervals = 5.0;
constexpr double StepGranularity = 0.5;
constexpr std::int32_t MaxDecimals = 30;

// FloorInt without the 32-bit limit: the scaling divides by powers of ten and may meet
// quotients beyond it (a narrow range far from 0).
double FloorReal(double v) {
  const double whole = std::trunc(v);
  return v >= 0.0 ? whole : whole - 1.0;
}

// The sign of the step must fit the direction of the axis, or the walk would never reach max.
// Equal limits count as a descending axis, and a NaN fails both branches.
bool TickCondition(double v, double min, double max, double step) {
  return (max > min && v <= max && step > 0.0) || (max <= min && v >= max && step < 0.0);
}

}  // namespace

std::int32_t FloorInt(double v) {
  if (std::isnan(v)) return 0;
  const double floored = FloorReal(v);
  // Clamping comes before the cast, because converting a double outside the 32-bit range is
  // undefined behaviour.
  if (floored <= std::numeric_limits<std::int32_t>::min()) {
    return std::numeric_limits<std::int32_t>::min();
  }
  if (floored >= std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(floored);
}

double TickStepFor(double min, double max, std::int32_t exponent) {
  using Extended = long double;
  // For 10 to 90 with exponent 1 the unit is 1: 80 / 5 = 16 units, 32 halves, step 16. A fifth of
  // the range below half a unit gives 0, which can happen when the exponent is held at 0.
  const double stepUnit = Pow10(static_cast<double>(exponent) - 1.0);
  const auto step =
      static_cast<double>((Extended{max} - min) / Extended{MajorIntervals} / stepUnit);
  return static_cast<double>(FloorReal(static_cast<double>(Extended{step} / StepGranularity)) *
                             Extended{StepGranularity} * stepUnit);
}

AxisScale ScaleAxis(bool log, bool fixedExponent, double low, double high) {
  if (log) {
    low = Log10(low);
    high = Log10(high);
  }
  // Log10 returns minus infinity for values that are not positive, so this test also catches bad
  // logarithmic input. The difference is tested separately because two finite limits can still
  // overflow when subtracted.
  if (!(std::isfinite(low) && std::isfinite(high) && high > low &&
        std::isfinite(high - low))) {
    double base = std::isfinite(low) ? low : std::isfinite(high) ? high : 0.0;
    if (std::fabs(base) > 1e300) base = 0.0;
    low = base;
    // The relative term matters for a large base: at 1e17 adding 1 would change nothing and leave
    // the range empty.
    high = base + std::max(1.0, std::fabs(base) * 1e-6);
  }
  // Expressions are formed in extended precision and rounded to a double where a value is
  // stored or passed on, as the plotter always computed them: (max - min) / 5 / 0.1 must give
  // 6 for a range of 3, not 5.999...
  using Extended = long double;
  AxisScale scale;
  // The unit is the power of ten below the range. For 12 to 87 the range is 75 and the unit 10, so
  // the limits become 10 and 90.
  const double unit = Pow10(FloorReal(Log10(static_cast<double>(Extended{high} - low))));
  scale.min =
      static_cast<double>(FloorReal(static_cast<double>(Extended{low} / unit)) * Extended{unit});
  scale.max =
      static_cast<double>((FloorReal(static_cast<double>(Extended{high} / unit)) + 1.0L) * unit);
  // The exponent comes from the rounded limits, not the data: 0 to 9.5 has unit 1 but becomes 0 to
  // 10, which gives exponent 1.
  scale.exponent =
      fixedExponent ? 0 : FloorInt(Log10(static_cast<double>(Extended{scale.max} - scale.min)));
  scale.step = TickStepFor(scale.min, scale.max, scale.exponent);
  if (!std::isfinite(scale.min) || !std::isfinite(scale.max) || !std::isfinite(scale.step)) {
    // Only ranges near the limits of the doubles get here.
    scale.min = low;
    scale.max = high;
    scale.step = (high - low) / MajorIntervals;
    scale.exponent = 0;
  }
  return scale;
}

ExponentSwitches& TheExponentSwitches() {
  static ExponentSwitches switches;
  return switches;
}

void AutoScale(double xLow, double xHigh, double yLow, double yHigh, DisplayParams& params,
               const ExponentSwitches& switches) {
  const AxisScale x = ScaleAxis(params.XLog, switches.fixedX, xLow, xHigh);
  params.XMin = x.min;
  params.XMax = x.max;
  params.XTickStep = x.step;
  params.XExponent = x.exponent;
  const AxisScale y = ScaleAxis(params.YLog, switches.fixedY, yLow, yHigh);
  params.YMin = y.min;
  params.YMax = y.max;
  params.YTickStep = y.step;
  params.YExponent = y.exponent;
  // The tick walk begins at the new minimum, so this has to follow the assignments of XMin and
  // YMin.
  params.XTickStart = params.XMin;
  params.YTickStart = params.YMin;
}

void AutoScale(double xLow, double xHigh, double yLow, double yHigh, DisplayParams& params) {
  AutoScale(xLow, xHigh, yLow, yHigh, params, TheExponentSwitches());
}

std::vector<Tick> LayoutTicks(double min, double max, double start, double step,
                              std::int32_t minorTicks, std::int32_t tickMode) {
  std::vector<Tick> ticks;
  // Adding in 64 bits keeps the largest 32-bit minor count from overflowing. With 3 minor ticks
  // and step 16 the walk from 10 gives a major tick at 10, minor ones at 14, 18 and 22, and the
  // next major at 26.
  const std::int64_t perMajor =
      std::clamp<std::int64_t>(std::int64_t{minorTicks} + 1, 1, std::int64_t{MaxTicks});
  const double minorStep = step / static_cast<double>(perMajor);
  double v = start;
  while (TickCondition(v, min, max, step) && ticks.size() < MaxTicks) {
    for (std::int64_t k = 1; k <= perMajor; ++k) {
      // Positions only move towards max, so once past it they stay past it.
      if (!TickCondition(v, min, max, step) || ticks.size() >= MaxTicks) break;
      ticks.push_back(Tick{v, k == 1, k == 1 && tickMode != 0});
      v += minorStep;
    }
  }
  return ticks;
}

std::vector<Tick> LayoutXTicks(const DisplayParams& params) {
  return LayoutTicks(params.XMin, params.XMax, params.XTickStart, params.XTickStep,
                     params.XMinorTicks, params.XTickMode);
}

std::vector<Tick> LayoutYTicks(const DisplayParams& params) {
  return LayoutTicks(params.YMin, params.YMax, params.YTickStart, params.YTickStep,
                     params.YMinorTicks, params.YTickMode);
}

std::string TickLabelText(double v, std::int32_t exponent, std::int32_t decimals) {
  const int digits = static_cast<int>(std::clamp(decimals, 0, MaxDecimals));
  const double shown = v / Pow10(static_cast<double>(exponent));
  // The first call only measures. The second writes the digits, and its terminating zero lands on
  // the string's own terminator.
  const int length = std::snprintf(nullptr, 0, "%.*f", digits, shown);
  std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
  std::snprintf(text.data(), text.size() + 1, "%.*f", digits, shown);
  // A tiny negative value left by the tick accumulation must not read "-0.0".
  if (!text.empty() && text.front() == '-' &&
      text.find_first_not_of("0.", 1) == std::string::npos) {
    text.erase(0, 1);
  }
  return text;
}

namespace {

void ReplacePlaceholder(std::string& text, char placeholder, std::int64_t exponent) {
  const std::size_t at = text.find(placeholder);
  if (at == std::string::npos) return;
  text.erase(at, 1);
  // The closing "^" ends the superscript, so that the rest of the title returns to normal size and
  // height.
  if (exponent != 0) text.insert(at, "10^" + std::to_string(exponent) + "^");
}

}  // namespace

std::string AxisTitleText(std::string_view label, std::int32_t exponent) {
  std::string text(label);
  ReplacePlaceholder(text, '$', exponent);
  // Widened before negation, since the smallest 32-bit value has no positive counterpart.
  ReplacePlaceholder(text, '&', -std::int64_t{exponent});
  return text;
}

}  // namespace kurvomat
