// Whole pictures compared with reference screenshots and plot files, so that any change to
// what a drawing pass shows is seen (references are regenerated only deliberately: delete the
// file, run, look at the new one, commit it).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/render/render_test_helpers.h"

namespace kurvomat {
namespace {

using render_testing::ExpectScreenMatchesGolden;
using render_testing::ExpectTextMatchesGolden;
using render_testing::Scene;

constexpr double Pi = std::numbers::pi;

std::vector<std::pair<double, double>> Curve(int n, double (*f)(double)) {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i <= n; ++i) points.emplace_back(i, f(i));
  return points;
}

// A measurement as the program's users draw it: a line, a symbol series with a spline, a
// dashed series, titles with a power of ten, every kind of annotation, and the legend.
void BuildMeasurement(Scene& scene) {
  DisplayParams& p = scene.Params();
  p.XMin = 0;
  p.XMax = 90;
  p.XTickStart = 0;
  p.XTickStep = 18;
  p.XExponent = 1;
  p.XDecimals = 1;
  p.XMinorTicks = 2;
  p.XTickMode = 3;
  p.YMin = -1;
  p.YMax = 1.5;
  p.YTickStart = -1;
  p.YTickStep = 0.5;
  p.YDecimals = 1;
  p.YMinorTicks = 1;
  p.XLabel = "Zeit [$s]";
  p.YLabel = "Strom [mA]";
  scene.AddSpectrum(Curve(80, [](double x) { return std::sin(x / 8.0); }), -1, ' ',
                    "sinus.asc");
  Spectrum& s = scene.AddSpectrum(
      Curve(40, [](double x) { return 0.5 * std::cos(x / 5.0) + 0.02 * std::sin(x * 7); }),
      0, 'o', "cosinus_m^2.asc");
  s.xMultiplier = 2;
  s.splinePoints = 200;
  s.smoothing = 0.05;
  scene.AddSpectrum(Curve(85, [](double x) { return 1.2 - x / 60.0; }), 3, '+', "gerade.asc");
  ObjList& list = TheAnnotationList();
  list.Append(std::make_unique<TextLabel>(45.0, 1.25, 0.0, 0, 0, "Peak bei 12 cm^-1^, I_0"));
  list.Append(std::make_unique<TextLabel>(70.0, -0.6, Pi / 4, 1, 1, "schr\x84g gestellt"));
  list.Append(std::make_unique<XValueMark>(10.0, 0.9, Pi / 2, 0, 1, "1.0"));
  list.Append(std::make_unique<YValueMark>(30.0, -0.5, 0.0, 0, 1, "-0.5"));
  list.Append(std::make_unique<Arrow>(55.0, 0.9, -Pi / 4, 0, 0, ""));
}

TEST(ReferencePictureTest, MeasurementOn640x480AndItsPlotFile) {
  Scene scene;
  BuildMeasurement(scene);
  const std::string file = scene.Pass(true);
  ExpectScreenMatchesGolden("measurement_vga");
  ExpectTextMatchesGolden("measurement.plt", file);
}

TEST(ReferencePictureTest, LogarithmicAxisInAClosedFrameOn640x350) {
  Scene scene("ega");
  DisplayParams& p = scene.Params();
  p.XMin = 0;
  p.XMax = 10;
  p.XTickStart = 0;
  p.XTickStep = 2.5;
  p.XMinorTicks = 4;
  p.XTickMode = 2;
  p.YLog = true;
  p.YMin = 0;
  p.YMax = 3;
  p.YTickStart = 0;
  p.YTickStep = 1;
  p.YMinorTicks = 1;
  p.YTickMode = 2;
  p.FrameTopRight = true;
  p.HeightToWidth = 120;
  p.Font = 3;
  p.XLabel = "Weg [mm]";
  p.YLabel = "Z\x84hlrate [&/s]";
  p.YExponent = -3;
  scene.AddSpectrum(Curve(10, [](double x) { return 2.0 * std::pow(10.0, x / 4.0); }), 1, '*',
                    "zerfall.asc");
  scene.AddSpectrum(Curve(10, [](double x) { return 900.0 / (1 + x * x); }), 2, 'v',
                    "lorentz.asc");
  scene.Pass(false);
  ExpectScreenMatchesGolden("log_axis_ega");
}

TEST(ReferencePictureTest, MeasurementInTwoColoursOn640x200) {
  Scene scene("cga");
  BuildMeasurement(scene);
  scene.Params().Font = 2;
  scene.Pass(false);
  ExpectScreenMatchesGolden("measurement_cga");
}

}  // namespace
}  // namespace kurvomat
