// Axis scaling, the tick layout walk, tick label and axis title texts.
#include "kurvomat/render/axis_scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kurvomat/render/display_params.h"

namespace kurvomat {
namespace {

TEST(FloorIntTest, Table) {
  struct Row {
    double v;
    std::int32_t expected;
  };
  // A negative whole number lands one below itself (-2.0 gives -3), while -2.5 also gives -3.
  // ScaleAxis rows such as -2..7 rely on this. Values beyond int32 stop at its largest value, and
  // NaN becomes 0.
  const Row rows[] = {{-2.0, -3}, {-2.5, -3}, {2.5, 2}, {0.0, 0}, {-0.1, -1}, {1e12, 2147483647},
                      {NAN, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.v);
    EXPECT_EQ(FloorInt(row.v), row.expected);
  }
}

TEST(ScaleAxisTest, WorkedExamplesTable) {
  struct Row {
    double low, high;
    bool log, fixed;
    double min, max, step;
    std::int32_t exponent;
  };
  // The limits are whole multiples of the decade of the range's width, and the upper one is a full
  // unit beyond the data: 80 / 10 = 8, plus 1, gives 90. The step starts as a fifth of the span:
  // 11 / 5 = 2.2 becomes 2 with exponent 1, since rounding goes in units of 0.05 * 10^1 = 0.5. A
  // log axis is scaled in decades, so 2..500 becomes 0..3. Fixing the exponent sets it to 0.
  const Row rows[] = {
      {3.2, 47.5, false, false, 0, 50, 10, 1},
      {-0.37, 0.82, false, false, -1, 1, 0.4, 0},
      {-2, 7, false, false, -3, 8, 2, 1},
      {2, 500, true, false, 0, 3, 0.6, 0},
      {0, 83, false, false, 0, 90, 18, 1},
      {0, 83, false, true, 0, 90, 18, 0},
      {0, 80, false, false, 0, 90, 18, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.low << ".." << row.high << (row.log ? " log" : "")
                                    << (row.fixed ? " fixed" : ""));
    const AxisScale scale = ScaleAxis(row.log, row.fixed, row.low, row.high);
    EXPECT_DOUBLE_EQ(scale.min, row.min);
    EXPECT_DOUBLE_EQ(scale.max, row.max);
    // Steps such as 0.4 and 0.6 have no exact binary form, hence the explicit tolerance.
    EXPECT_NEAR(scale.step, row.step, 1e-12);
    EXPECT_EQ(scale.exponent, row.exponent);
  }
}

TEST(ScaleAxisTest, InputTheCallersNeverPassGivesFiniteScales) {
  struct Row {
    const char* name;
    bool log;
    double low, high;
  };
  // Each row upsets the plain arithmetic: a width of zero or below has no usable decade, log10
  // gives -infinity for 0 and NaN for negatives, and 1e308 - (-1e308) overflows a double.
  const Row rows[] = {
      {"zero width", false, 5, 5},
      {"reversed", false, 7, 2},
      {"zero on a log axis", true, 0, 100},
      {"all negative on a log axis", true, -5, -1},
      {"infinite", false, -INFINITY, INFINITY},
      {"near the limits", false, -1e308, 1e308},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const AxisScale scale = ScaleAxis(row.log, false, row.low, row.high);
    EXPECT_TRUE(std::isfinite(scale.min));
    EXPECT_TRUE(std::isfinite(scale.max));
    EXPECT_TRUE(std::isfinite(scale.step));
    // Even equal or reversed input must come back as a range of positive width.
    EXPECT_LT(scale.min, scale.max);
  }
}

TEST(AutoScaleTest, SetsRangesStepsExponentsAndTickStartsOnly) {
  DisplayParams params;
  // These two are set beforehand to show that scaling leaves tick subdivision and decimals as they
  // were.
  params.XMinorTicks = 3;
  params.YDecimals = 2;
  // The switches are in x, y order: x keeps a free exponent and y a fixed one. That is why -2..7
  // gets exponent 0 and step 2.2 here, but exponent 1 and step 2 in the table above.
  AutoScale(3.2, 47.5, -2, 7, params, ExponentSwitches{false, true});
  EXPECT_EQ(params.XMin, 0);
  EXPECT_EQ(params.XMax, 50);
  EXPECT_EQ(params.XTickStart, 0);
  EXPECT_EQ(params.XTickStep, 10);
  EXPECT_EQ(params.XExponent, 1);
  EXPECT_EQ(params.YMin, -3);
  EXPECT_EQ(params.YTickStart, -3);
  EXPECT_EQ(params.YExponent, 0);
  EXPECT_NEAR(params.YTickStep, 2.2, 1e-12);  // fixed exponent: multiples of 0.05
  EXPECT_EQ(params.XMinorTicks, 3);
  EXPECT_EQ(params.YDecimals, 2);
}

std::vector<double> Positions(const std::vector<Tick>& ticks, bool major) {
  std::vector<double> out;
  for (const Tick& t : ticks) {
    if (t.major == major) out.push_back(t.position);
  }
  return out;
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
  // The size check guards the indexing below. ASSERT_EQ returns from this helper only, so the
  // calling test carries on with its next check.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9);
}

TEST(LayoutTicksTest, Table) {
  struct Row {
    const char* name;
    double min, max, start, step;
    std::int32_t minor;
    std::vector<double> major, minorTicks;
  };
  // The sign of the step must match the direction of the axis, otherwise there are no ticks at
  // all. One minor tick halves the step, so 2 puts minors at 1, 3 and so on, and the walk stops
  // before 11. A start below the axis is not cut off: -4 stays in the list.
  const Row rows[] = {
      {"minor ticks, 11 skipped", 0, 10, 0, 2, 1, {0, 2, 4, 6, 8, 10}, {1, 3, 5, 7, 9}},
      {"mirrored axis", 10, 0, 10, -2, 0, {10, 8, 6, 4, 2, 0}, {}},
      {"zero step", 0, 10, 0, 0, 0, {}, {}},
      {"step of the wrong sign", 0, 10, 0, -2, 0, {}, {}},
      {"start below the axis", 0, 10, -4, 4, 0, {-4, 0, 4, 8}, {}},
      {"worked example", -1, 1, -1, 0.4, 0, {-1, -0.6, -0.2, 0.2, 0.6, 1}, {}},
      {"negative minor count counts as none", 0, 4, 0, 2, -3, {0, 2, 4}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<Tick> ticks = LayoutTicks(row.min, row.max, row.start, row.step,
                                                row.minor, 1);
    ExpectNear(Positions(ticks, true), row.major);
    ExpectNear(Positions(ticks, false), row.minorTicks);
  }
}

TEST(LayoutTicksTest, LabelsFollowTheTickModeAndTinyStepsEndTheWalk) {
  const std::vector<Tick> unlabelled = LayoutTicks(0, 10, 0, 5, 1, 0);
  for (const Tick& t : unlabelled) EXPECT_FALSE(t.labelled);
  // The walk yields 0, 2.5, 5, 7.5, 10 with major and minor ticks interleaved, so index 1 is the
  // minor tick at 2.5, which gets no label even when labels are on.
  const std::vector<Tick> labelled = LayoutTicks(0, 10, 0, 5, 1, 2);
  EXPECT_TRUE(labelled.front().labelled);
  EXPECT_FALSE(labelled[1].labelled);
  // The limit counts major and minor ticks together. It is the only thing that ends the second
  // walk, where the position never advances towards the maximum.
  EXPECT_EQ(LayoutTicks(0, 1e6, 0, 1e-9, 50, 1).size(), MaxTicks);
  EXPECT_EQ(LayoutTicks(1e16, 2e16, 1e16, 1, 0, 1).size(), MaxTicks);  // v + step == v
}

TEST(TickLabelTextTest, Table) {
  struct Row {
    double v;
    std::int32_t exponent, decimals;
    const char* text;
  };
  // The value is divided by 10^exponent and then rounded: 54 with exponent 1 is 5.4, shown as "5"
  // without decimals. A tiny negative left over from summing steps must not show as "-0.0", and a
  // negative decimal count acts as 0.
  const Row rows[] = {
      {18, 1, 0, "2"},     {54, 1, 0, "5"},      {72, 1, 0, "7"},      {90, 1, 0, "9"},
      {54, 1, 1, "5.4"},   {0, 1, 1, "0.0"},     {18, 0, 0, "18"},     {-0.6, 0, 1, "-0.6"},
      {-1e-17, 0, 1, "0.0"}, {1234.5, 3, 2, "1.23"}, {5, 0, -2, "5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.v << " e" << row.exponent << " d" << row.decimals);
    EXPECT_EQ(TickLabelText(row.v, row.exponent, row.decimals), row.text);
  }
}

TEST(TickLabelTextTest, LabelsOfAnAutoScaledAxis) {
  struct Row {
    bool fixed;
    std::int32_t decimals;
    std::vector<std::string> labels;
  };
  // Ticks stand at 0, 18, .. 90. With exponent 1 and no decimals, 3.6 and 5.4 round to 4 and 5, so
  // evenly spaced ticks carry unevenly spaced numbers. One decimal or a fixed exponent shows the
  // true values.
  const Row rows[] = {
      {false, 0, {"0", "2", "4", "5", "7", "9"}},
      {false, 1, {"0.0", "1.8", "3.6", "5.4", "7.2", "9.0"}},
      {true, 0, {"0", "18", "36", "54", "72", "90"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << (row.fixed ? "fixed" : "free") << " d" << row.decimals);
    DisplayParams params;
    params.XDecimals = row.decimals;
    // Scaling has to come before the layout, which takes its range, start and step from params.
    // The y range 0..1 is only a filler, as the x ticks alone are read.
    AutoScale(0, 83, 0, 1, params, ExponentSwitches{row.fixed, false});
    std::vector<std::string> labels;
    for (const Tick& tick : LayoutXTicks(params)) {
      if (tick.labelled) {
        labels.push_back(TickLabelText(tick.position, params.XExponent, params.XDecimals));
      }
    }
    EXPECT_EQ(labels, row.labels);
  }
}

TEST(AxisTitleTextTest, Table) {
  struct Row {
    const char* label;
    std::int32_t exponent;
    const char* text;
  };
  // '$' turns into 10^n^ and '&' into 10^-n^, with n the exponent. With exponent 0 the '$' just
  // vanishes. Only the first '$' is replaced, so "$$" keeps its second one, and a label with
  // neither sign is returned unchanged.
  const Row rows[] = {
      {"Zeit [$s]", 3, "Zeit [10^3^s]"},
      {"Zeit [$s]", 0, "Zeit [s]"},
      {"Rate [&/s]", 3, "Rate [10^-3^/s]"},
      {"$", 0, ""},
      {"A$B&C", 2, "A10^2^B10^-2^C"},
      {"$$", -1, "10^-1^$"},
      {"ohne", 5, "ohne"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(AxisTitleText(row.label, row.exponent), row.text);
  }
}

}  // namespace
}  // namespace kurvomat
