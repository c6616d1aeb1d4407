// Tests of the smoothing spline (interpolation, smoothing to the given sum of squares,
// natural ends, evaluation) and of the drawing of a spectrum's spline on both devices.
#include "kurvomat/render/spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "kurvomat/output/hpgl_test_helpers.h"
#include "kurvomat/output/plot_device.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/graphics.h"

namespace kurvomat {
namespace {

using testing::CaptureCommands;
using testing::PenStep;
using testing::PenSteps;
using testing::PlotSetup;
using Reals = std::vector<long double>;

// With an entry of one for a point, its squared distance from the curve counts in full, so the sum
// the fit may spend is the plain sum that SmoothingSpendsTheAllowedSumOfSquares adds up.
Reals Ones(std::size_t n) { return Reals(n, 1.0L); }

// The fourth argument is the allowed sum of squared deviations; zero leaves the curve no choice
// but to meet the points. The x steps run from 0.25 to 5, so a mistake in weighting by step length
// would show.
TEST(SmoothSplineTest, ZeroIntervalPassesThroughEveryPointWithNaturalEnds) {
  const Reals x = {-3, -1, 0, 0.5, 2, 7, 7.25, 11};
  const Reals y = {4, -2, 1, 1, 0, 10, -5, 3};
  SplineCoefficients k;
  ASSERT_TRUE(SmoothSpline(x, y, Ones(x.size()), 0, k));
  for (std::size_t i = 0; i < x.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(static_cast<double>(SplineValue(x[i], x, k)), static_cast<double>(y[i]), 1e-12);
  }
  EXPECT_EQ(k.c.front(), 0.0L) << "no curvature at the first point";
  EXPECT_EQ(k.c.back(), 0.0L) << "nor at the last";
  // Continuous first derivative at an inner knot.
  const long double h = x[3] - x[2];
  // Segment i is a + b t + c t^2 + d t^3 with t measured from x[i]. Its slope at the right end,
  // here t = 0.5, must equal b of the next segment.
  const long double left = k.b[2] + 2 * k.c[2] * h + 3 * k.d[2] * h * h;
  EXPECT_NEAR(static_cast<double>(left), static_cast<double>(k.b[3]), 1e-12);
}

TEST(SmoothSplineTest, ThreePointsGiveTheNaturalCubic) {
  // Through (0,0) (1,1) (2,0): second derivative -3 at the middle, 0 at the ends, so
  // g(0.5) = 0.5 + (-3 / 6) (0.125 - 0.5) = 0.6875.
  const Reals x = {0, 1, 2};
  const Reals y = {0, 1, 0};
  SplineCoefficients k;
  ASSERT_TRUE(SmoothSpline(x, y, Ones(3), 0, k));
  struct Row {
    long double t;
    double g;
  };
  // t = 5 lies beyond the last knot. The expected 0 is the value at that knot, held constant; a
  // straight continuation with the end slope of -1.5 would give -4.5.
  const Row rows[] = {{0, 0}, {0.5, 0.6875}, {1, 1}, {1.5, 0.6875}, {2, 0}, {5, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<double>(row.t));
    EXPECT_NEAR(static_cast<double>(SplineValue(row.t, x, k)), row.g, 1e-15);
  }
  // c is half the second derivative, so -3 at the middle knot appears as -1.5.
  EXPECT_NEAR(static_cast<double>(k.c[1]), -1.5, 1e-15);
}

TEST(SmoothSplineTest, SmoothingSpendsTheAllowedSumOfSquares) {
  Reals x, y;
  for (int i = 0; i < 60; ++i) {
    x.push_back(i * 0.2L);
    // The alternating 0.1 gives 60 * 0.01 = 0.6 as the sum of squares around the pure sine, so the
    // two allowances are the whole of the added noise and half of it.
    y.push_back(std::sin(i * 0.2L) + (i % 2 == 0 ? 0.1L : -0.1L));
  }
  for (long double s : {0.3L, 0.6L}) {
    SCOPED_TRACE(static_cast<double>(s));
    SplineCoefficients k;
    ASSERT_TRUE(SmoothSpline(x, y, Ones(x.size()), s, k));
    long double squares = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      const long double r = SplineValue(x[i], x, k) - y[i];
      squares += r * r;
    }
    // The sum has to come close to the allowance from either side, within 2 %: for 0.3 that is
    // 0.294 to 0.306. A curve that smooths too little fails just as one that smooths too much.
    EXPECT_NEAR(static_cast<double>(squares), static_cast<double>(s), 0.02 * s);
  }
}

TEST(SmoothSplineTest, HugeIntervalGivesLeastSquaresLine) {
  const Reals x = {0, 1, 2, 3, 4, 5};
  // The means are 2.5 and 3.5, the sums of products 15.5 and 17.5, hence the slope 31/35 and the
  // intercept 3.5 - 2.5 * 31/35 = 9/7. An allowance of 1e9 is far above what this line needs, so
  // nothing holds the curve back from being straight.
  const Reals y = {1, 3, 2, 5, 4, 6};  // least squares: 9/7 + 31/35 x
  SplineCoefficients k;
  ASSERT_TRUE(SmoothSpline(x, y, Ones(6), 1e9L, k));
  for (long double t : {0.0L, 2.5L, 5.0L}) {
    SCOPED_TRACE(static_cast<double>(t));
    EXPECT_NEAR(static_cast<double>(SplineValue(t, x, k)),
                static_cast<double>(9.0L / 7 + 31.0L / 35 * t), 1e-3);
  }
}

TEST(SmoothSplineTest, RefusesTooFewOrMismatchedPoints) {
  SplineCoefficients k;
  EXPECT_FALSE(SmoothSpline(Reals{1}, Reals{1}, Ones(1), 0, k));
  EXPECT_FALSE(SmoothSpline(Reals{1, 2}, Reals{1}, Ones(2), 0, k));
  EXPECT_TRUE(k.a.empty());
  // Two points are enough for the fit. Their line has no bend to smooth away, so even an allowance
  // of 5 leaves it unchanged: halfway between 2 and 6 is 4.
  ASSERT_TRUE(SmoothSpline(Reals{1, 3}, Reals{2, 6}, Ones(2), 5, k));
  EXPECT_NEAR(static_cast<double>(SplineValue(2, Reals{1, 3}, k)), 4.0, 1e-15);
}

TEST(SmoothSplineTest, ValuesThatAreNotFiniteEndTheIteration) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const Reals x = {0, 1, 2, 3, 4};
  // Where long double is the 80-bit x87 type, 1e4000 is itself finite but its square overflows, so
  // this row starts with finite input and meets infinity inside the computation.
  const Reals rows[] = {
      {0, 1, nan, 1, 0},
      {0, 1e4000L, -1e4000L, 1, 0},
      {0, std::numeric_limits<long double>::infinity(), 0, 1, 0},
  };
  for (const Reals& y : rows) {
    SplineCoefficients k;
    EXPECT_TRUE(SmoothSpline(x, y, Ones(5), 2, k));  // returns: no endless iteration
  }
}

TEST(SmoothSplineTest, NextFitDoesNotReadWhatTheLastOneLeft) {
  // The work arrays are reused; a fit that filled them with NaN must not change the next.
  const Reals x = {0, 1, 2, 4, 5};
  const Reals y = {1, 0, 2, 1, 3};
  SplineCoefficients first;
  ASSERT_TRUE(SmoothSpline(x, y, Ones(5), 0.5, first));
  Reals bigX, bigY;
  for (int i = 0; i < 50; ++i) {
    bigX.push_back(i);
    bigY.push_back(std::numeric_limits<long double>::quiet_NaN());
  }
  SplineCoefficients spoiled;
  // The result does not matter here. Fifty points reach further into the work arrays than the five
  // of the next fit, so every entry that fit could use has been at risk.
  SmoothSpline(bigX, bigY, Ones(50), 1, spoiled);
  SplineCoefficients again;
  ASSERT_TRUE(SmoothSpline(x, y, Ones(5), 0.5, again));
  // The comparison is exact because the same input must run through the same arithmetic. A
  // leftover NaN fails it too, since NaN equals nothing, itself included.
  EXPECT_EQ(again.a, first.a);
  EXPECT_EQ(again.b, first.b);
  EXPECT_EQ(again.c, first.c);
  EXPECT_EQ(again.d, first.d);
}

// Drawing: plot 0..10 x 0..1, plot rectangle 400 x 300 pixels.
class DrawSplineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KURVOMAT_MODE", "vga", 1);
    ASSERT_TRUE(platform::EnterGraphics());
    DisplayParams& p = TheDisplayParams();
    p.XMin = 0;
    p.XMax = 10;
    p.YMin = 0;
    p.YMax = 1;
    // ScreenCurveIsClippedToThePlotRectangle repeats these four edges as plain numbers; change
    // them together.
    ThePlotArea() = PlotArea{100, 50, 500, 350};
    spectrum_.Init(-1, " ", "s.asc", 1, 2);
    // DirectionRuleAndTooFewPoints relies on this 20: its 21 steps are the move to the start and
    // 20 segments.
    spectrum_.splinePoints = 20;
  }
  void TearDown() override {
    spectrum_.Done();
    platform::LeaveGraphics();
    unsetenv("KURVOMAT_MODE");
  }

  void SetPoints(const std::vector<std::pair<double, double>>& points) {
    // Dropping the old points first lets a test call this repeatedly, as the loop over direction
    // rows does, without the sets adding up.
    spectrum_.Done();
    for (const auto& [x, y] : points) spectrum_.Append(std::make_unique<DataPoint>(x, y, 1.0));
  }
  std::vector<PenStep> Plotted() {
    // The axis ends are read at the moment of the call, so a test that changes them, such as the
    // logarithmic one with YMax = 4, must do so before calling Plotted.
    const DisplayParams& p = TheDisplayParams();
    return PenSteps(CaptureCommands([&] { DrawSpline(spectrum_); },
                                    PlotSetup{p.XMin, p.YMin, p.XMax, p.YMax}));
  }

  Spectrum spectrum_;
};

TEST_F(DrawSplineTest, PassesThroughPointsInAxisUnits) {
  // Linear data: the interpolating spline is the line itself.
  SetPoints({{1, 0.1}, {2, 0.2}, {4, 0.4}, {5, 0.5}, {9, 0.9}});
  // Eight equal segments over x = 1..9 end at whole numbers, among them 3, 6, 7 and 8, where there
  // is no data point. The curve is stepped evenly in x, not from point to point.
  spectrum_.splinePoints = 8;
  const std::vector<PenStep> steps = Plotted();
  ASSERT_EQ(steps.size(), 9u);
  EXPECT_EQ(steps.front(), (PenStep{false, PlotUnitsX(1), PlotUnitsY(0.1)}));
  for (std::size_t j = 1; j < steps.size(); ++j) {
    SCOPED_TRACE(j);
    const double x = 1 + j * 1.0;
    EXPECT_EQ(steps[j], (PenStep{true, PlotUnitsX(x), PlotUnitsY(x / 10)}));
  }
}

TEST_F(DrawSplineTest, OffsetsAndMultipliersApplyToTheCurve) {
  SetPoints({{1, 0.1}, {2, 0.2}, {3, 0.3}});
  spectrum_.splinePoints = 2;
  spectrum_.xMultiplier = 2;
  spectrum_.xOffset = 1;
  spectrum_.yMultiplier = 0.5;
  spectrum_.yOffset = 0.25;
  const std::vector<PenStep> steps = Plotted();
  ASSERT_EQ(steps.size(), 3u);
  // x runs 1..3 and becomes 2 * 1 + 1 = 3 to 2 * 3 + 1 = 7; y becomes 0.5 * 0.1 + 0.25 = 0.3 to
  // 0.5 * 0.3 + 0.25 = 0.4.
  EXPECT_EQ(steps[0], (PenStep{false, PlotUnitsX(3), PlotUnitsY(0.3)}));
  EXPECT_EQ(steps[2], (PenStep{true, PlotUnitsX(7), PlotUnitsY(0.4)}));
}

TEST_F(DrawSplineTest, FallingXIsFittedNegatedAndDrawnAtTrueX) {
  std::vector<std::pair<double, double>> points;
  for (int x = 10; x >= 1; --x) points.push_back({x, 0.05 * x});
  SetPoints(points);
  spectrum_.splinePoints = 9;
  const std::vector<PenStep> steps = Plotted();
  ASSERT_EQ(steps.size(), 10u);
  for (std::size_t j = 0; j < steps.size(); ++j) {
    SCOPED_TRACE(j);
    // The curve starts at the first data point, x = 10, and moves left by one per step. A missed
    // change of sign on the way back would put it at -10.
    const double x = 10.0 - j;
    EXPECT_EQ(steps[j], (PenStep{j > 0, PlotUnitsX(x), PlotUnitsY(0.05 * x)}));
  }
}

TEST_F(DrawSplineTest, DirectionRuleAndTooFewPoints) {
  struct Row {
    const char* what;
    std::vector<double> xs;
    std::size_t steps;  // 0: no spline
  };
  std::vector<double> withRepeat;  // 1, 2, 3, 3, 4, ..., 19: one step of 19 not rising
  for (int x = 1; x <= 19; ++x) {
    withRepeat.push_back(x);
    if (x == 3) withRepeat.push_back(3);
  }
  // The tolerated share lies between this row and the next: 1 of 11, about 9 %, still gets a
  // spline, 20 % gets none.
  std::vector<double> twoBack = {1, 2, 3, 2, 4, 5, 6, 5, 7, 8};  // 2 of 10 falling: 20 %
  std::vector<double> oneBack = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1};  // 1 of 11 falling
  // Drawing asks for more than the fit does: SmoothSpline accepts two points, DrawSpline leaves
  // them without a curve.
  const Row rows[] = {
      {"one repeated x", withRepeat, 21},
      {"zig-zag", twoBack, 0},
      {"falling back to the start", oneBack, 21},
      {"two points", {1, 2}, 0},
      {"three points", {1, 2, 3}, 21},
      {"all at one x", {5, 5, 5, 5}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<std::pair<double, double>> points;
    for (double x : row.xs) points.push_back({x, 0.5});
    SetPoints(points);
    EXPECT_EQ(Plotted().size(), row.steps);
  }
}

TEST_F(DrawSplineTest, OneSplinePointIsOneStraightSegment) {
  SetPoints({{1, 0.2}, {3, 0.9}, {6, 0.1}, {8, 0.7}});
  // splinePoints counts segments, not data points. With one segment the pen goes straight from the
  // first point to the last, past the two inner ones.
  spectrum_.splinePoints = 1;
  const std::vector<PenStep> steps = Plotted();
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0], (PenStep{false, PlotUnitsX(1), PlotUnitsY(0.2)}));
  EXPECT_EQ(steps[1], (PenStep{true, PlotUnitsX(8), PlotUnitsY(0.7)}));
}

TEST_F(DrawSplineTest, LogarithmicYIsFittedToTheLogarithms) {
  TheDisplayParams().YLog = true;
  // On a logarithmic axis the ends are exponents, so 4 stands for 10000. The data are 10^x, whose
  // logarithms form a straight line; a fit to the raw values would leave that line between the
  // points.
  TheDisplayParams().YMax = 4;
  SetPoints({{0, 1}, {1, 10}, {2.5, std::pow(10, 2.5)}, {4, 1e4}});
  spectrum_.splinePoints = 8;
  const std::vector<PenStep> steps = Plotted();
  ASSERT_EQ(steps.size(), 9u);
  for (std::size_t j = 0; j < steps.size(); ++j) {
    SCOPED_TRACE(j);
    const double x = j * 0.5;
    EXPECT_EQ(steps[j].y, PlotUnitsY(x)) << "log10 y = x on the logarithmic axis";
  }
}

TEST_F(DrawSplineTest, SoftClipLiftsThePenAroundOutsidePoints) {
  // y = 0.2 x (0 .. 2): the curve leaves the axes at x = 5.
  SetPoints({{0, 0}, {2, 0.4}, {4, 0.8}, {6, 1.2}, {10, 2}});
  spectrum_.splinePoints = 10;
  const std::vector<PenStep> steps = Plotted();
  ASSERT_EQ(steps.size(), 11u);
  for (std::size_t j = 1; j < steps.size(); ++j) {
    SCOPED_TRACE(j);
    // Step j ends at x = j. A segment is drawn when both its ends are inside: j = 5 ends on the
    // edge at 1.0 and is drawn, j = 6 starts there but ends at 1.2 and becomes a move. The small
    // tolerance keeps rounding of 0.2 * j from deciding the edge.
    const bool inside = 0.2 * j <= 1.0 + 1e-12;
    const bool afterInside = 0.2 * (j - 1) <= 1.0 + 1e-12;
    EXPECT_EQ(steps[j].down, inside && afterInside);
  }
  TheDisplayParams().SoftClip = false;
  const std::vector<PenStep> unclipped = Plotted();
  ASSERT_EQ(unclipped.size(), 11u);
  for (std::size_t j = 1; j < unclipped.size(); ++j) EXPECT_TRUE(unclipped[j].down) << j;
}

TEST_F(DrawSplineTest, MoreThan32767SplinePointsAreDrawnInFull) {
  SetPoints({{0, 0}, {5, 1}, {10, 0}});
  spectrum_.splinePoints = 40000;
  EXPECT_EQ(Plotted().size(), 40001u);
  // This is the largest unsigned 16-bit number. The 65536 steps it gives no longer fit 16 bits, so
  // a counter of that width would wrap before the end.
  spectrum_.splinePoints = 65535;
  EXPECT_EQ(Plotted().size(), 65536u);
}

TEST_F(DrawSplineTest, ScreenCurveIsClippedToThePlotRectangle) {
  SetPoints({{0, 0}, {2, 0.4}, {4, 0.8}, {6, 1.2}, {10, 2}});
  DrawSpline(spectrum_);
  const auto pixels = platform::FrameBuffer();
  const int w = platform::GetMaxX() + 1;
  int drawn = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] == 0) continue;
    ++drawn;
    // The frame buffer holds one byte per pixel, row after row, so the remainder by the width is
    // the column and the quotient the row.
    const int x = static_cast<int>(i) % w;
    const int y = static_cast<int>(i) / w;
    EXPECT_TRUE(x >= 100 && x <= 500 && y >= 50 && y <= 350) << x << "," << y;
  }
  // The line leaves the plot at x = 5, after 200 pixel columns. The lower bound ensures that the
  // loop above looked at a real curve and not at an empty screen.
  EXPECT_GT(drawn, 150);
  EXPECT_FALSE(platform::GetViewSettings().clip) << "left without clipping";
}

}  // namespace
}  // namespace kurvomat
