// A drawing pass at the sizes the stored files allow: a spectrum of 65,535 points whose
// spline has 65,535 steps, with 10,000 annotations, is drawn whole on both devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/render_test_helpers.h"
#include "kurvomat/spectra/spectrum.h"

namespace kurvomat {
namespace {

using render_testing::Scene;

TEST(PassLimitsTest, LargestSplineWithTenThousandAnnotations) {
  constexpr int Points = 65535;
  Scene scene("vga");
  DisplayParams& p = scene.Params();
  p.XMin = 0;
  p.XMax = Points;
  p.YMin = -2;
  p.YMax = 2;
  p.XTickStart = 0;
  p.XTickStep = 10000;
  p.YTickStart = -2;
  p.YTickStep = 1;
  std::vector<std::pair<double, double>> points;
  points.reserve(Points);
  for (int i = 0; i < Points; ++i) points.emplace_back(i, std::sin(i * 0.001));
  Spectrum& s = scene.AddSpectrum(points);
  s.smoothing = 100.0;
  for (int i = 0; i < 10000; ++i) {
    TheAnnotationList().Append(std::make_unique<TextLabel>(6.5 * i, 1.5, 0.0, 0, 0, "Punkt"));
  }
  auto commands = [](const std::string& plot) { return std::count(plot.begin(), plot.end(), ';'); };
  s.splinePoints = 0;
  const std::string withoutSpline = scene.Pass(true);
  s.splinePoints = 65535;
  const std::string plot = scene.Pass(true);
  ASSERT_GE(plot.size(), 4u);
  EXPECT_EQ(plot.substr(plot.size() - 4), "SP0;");
  // Every step of the spline reaches the plot file.
  EXPECT_GE(commands(plot) - commands(withoutSpline), Points);
}

}  // namespace
}  // namespace kurvomat
