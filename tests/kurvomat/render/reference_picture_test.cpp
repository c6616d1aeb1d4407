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
using render_testing::BuildMeasurement;
using render_testing::Curve;
using render_testing::Scene;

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
