// Tests of the integral command: its refusal, the two limits picked with the crosshair, the
// result label, the hatched area and the lines of the first limit.
#include "kurvomat/editing/integrate_spectrum.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/editing_test_helpers.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/graphics.h"
#include "support/png_image.h"
#include "support/test_support.h"

namespace kurvomat {
namespace {

using editing_test::EditScene;
using editing_test::KeysUsedUp;
using editing_test::LoadKeys;
using editing_test::PixelX;
using editing_test::PixelY;
using editing_test::SameAboveHelpLine;
using editing_test::Screen;
using render_testing::CountColour;
using render_testing::Pixel;

// Not the colour the spectrum is drawn in (2), so that the two can be told apart here.
constexpr std::int16_t Colour = 5;

// On the axes 0..10 x 0..1: a rise from (0, 0) to (2, 0.8), a plateau to 6, a fall to 8.
// The cursor starts at the first point's x and at 0, and moves by 0.5 and 0.05.
Spectrum& AddHill(EditScene& scene) {
  return scene.AddSpectrum({{0, 0}, {2, 0.8}, {6, 0.8}, {8, 0}});
}

std::string Repeat(const std::string& key, int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += key + " ";
  return keys;
}

TEST(IntegrateSpectrumTest, RefusedUnlessDrawnAsReadOnLinearAxes) {
  struct Case {
    const char* name;
    double xMultiplier, yMultiplier, xOffset, yOffset;
    bool xLog, yLog;
  };
  const Case cases[] = {
      {"y multiplier 2", 1, 2, 0, 0, false, false},
      {"x multiplier", 0.5, 1, 0, 0, false, false},
      {"x offset", 1, 1, 0.1, 0, false, false},
      {"y offset", 1, 1, 0, -1, false, false},
      {"logarithmic x", 1, 1, 0, 0, true, false},
      {"logarithmic y", 1, 1, 0, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditScene scene;
    Spectrum& s = AddHill(scene);
    s.xMultiplier = c.xMultiplier;
    s.yMultiplier = c.yMultiplier;
    s.xOffset = c.xOffset;
    s.yOffset = c.yOffset;
    scene.Params().XLog = c.xLog;
    scene.Params().YLog = c.yLog;
    ObjList labels;
    LoadKeys("");
    EXPECT_EQ(IntegrateSpectrum(Colour, s, labels), -1);
    EXPECT_TRUE(labels.IsEmpty());
  }
}

// Areas by hand from the trapezoids between the limits x 1 (f 0.4) and x 7 (f 0.4):
// 0.6 + 3.2 + 0.6 against the baseline 0.
TEST(IntegrateSpectrumTest, LabelShowsTheAreaAtTheFirstLimit) {
  struct Case {
    const char* name;
    std::string keys;
    const char* text;
    double x, y;  // of the label
  };
  const Case cases[] = {
      {"left to right", Repeat("Right", 2) + "Enter " + Repeat("Right", 14) + "Enter",
       " 4.400E+0000", 1, 0},
      {"right to left: exchanged", Repeat("Right", 14) + "Enter " + Repeat("Right", 2) + "Enter",
       " 4.400E+0000", 1, 0},
      // Baseline at 1: f - b is -0.6, -0.2, -0.2, -0.6: -0.4 - 0.8 - 0.4.
      {"baseline above the spectrum",
       Repeat("Right", 2) + Repeat("Up", 20) + "Enter " + Repeat("Right", 14) + "Enter",
       "-1.600E+0000", 1, 1},
      // Inside the rise, 0.5 (f 0.2) to 1.5 (f 0.6): one trapezoid of 0.4, whichever way.
      {"one segment", "Right Enter Right Right Right Enter", " 4.000E-0001", 0.5, 0},
      {"one segment, right to left", "Right Right Right Enter Right Enter", " 4.000E-0001",
       0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditScene scene;
    const Spectrum& s = AddHill(scene);
    scene.Draw();
    ObjList labels;
    LoadKeys(c.keys);
    EXPECT_EQ(IntegrateSpectrum(Colour, s, labels), 0);
    EXPECT_TRUE(KeysUsedUp());
    ASSERT_EQ(labels.Count(), 1u);
    const auto& label = static_cast<const Annotation&>(*labels.FirstNode());
    EXPECT_EQ(typeid(label), typeid(TextLabel));
    EXPECT_EQ(label.text, c.text);
    EXPECT_NEAR(label.x, c.x, 1e-12);
    EXPECT_NEAR(label.y, c.y, 1e-12);
    EXPECT_EQ(label.angle, 0.0);
    EXPECT_EQ(label.hJustify, 0);
    EXPECT_EQ(label.vJustify, 0);
  }
}

TEST(IntegrateSpectrumTest, CancelledOrOutsideLeavesThePicture) {
  struct Case {
    const char* name;
    std::string keys;
  };
  const Case cases[] = {
      {"Esc at the first limit", "Right Esc"},
      {"Esc at the second limit", "Right Up Enter Right Right Esc"},
      {"first limit before the spectrum", "Left Enter"},
      {"second limit beyond it", "Right Enter " + Repeat("Right", 17) + "Enter"},
      {"second limit on the last point only", "Right Enter " + Repeat("Right", 16) + "Enter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditScene scene;
    const Spectrum& s = AddHill(scene);
    scene.Draw();
    const std::vector<std::uint8_t> before = Screen();
    ObjList labels;
    LoadKeys(c.keys);
    EXPECT_EQ(IntegrateSpectrum(Colour, s, labels), -1);
    EXPECT_TRUE(KeysUsedUp());
    EXPECT_TRUE(labels.IsEmpty());
    EXPECT_TRUE(SameAboveHelpLine(before));
  }
}

// While the second limit is chosen the first stands as a line from the spectrum down to the
// baseline and a line across the axes at the baseline's height; afterwards the area between
// the limits is hatched in the spectrum's colour, with the limits' edges and the baseline.
TEST(IntegrateSpectrumTest, ShowsTheFirstLimitAndHatchesTheArea) {
  testing_support::TempDir dir;
  const std::string shot = dir.File("second.png");
  EditScene scene;
  const Spectrum& s = AddHill(scene);
  scene.Draw();
  ObjList labels;
  // Both limits on the baseline 0.1, at x 1 and 7; the crosshair is below the baseline and
  // left of the first limit when the picture is taken.
  LoadKeys("Right Right Up Up Enter Down Down shot:" + shot + " Up Up " + Repeat("Right", 14) +
           "Enter");
  ASSERT_EQ(IntegrateSpectrum(Colour, s, labels), 0);

  const auto second = testing_support::ReadPalettePng(shot);
  ASSERT_TRUE(second.has_value());
  const auto at = [&](int x, int y) { return second->At(x, y); };
  const int x1 = PixelX(1);
  const int base = PixelY(0.1);
  for (int y = PixelY(0.4) + 2; y < base; ++y) EXPECT_EQ(at(x1, y), Colour) << y;
  for (int x = PixelX(0.5); x <= PixelX(9.5); x += 8) {
    if (x == x1) continue;  // where the two lines cross, set twice
    EXPECT_EQ(at(x, base), Colour) << x;
  }

  // The area: hatching in the colour on the plateau between baseline and spectrum; the
  // edges at x 1 and x 7 and the baseline in the colour.
  const int inside = CountColour(Colour, PixelX(3), PixelY(0.7), PixelX(5), PixelY(0.2));
  const int box = (PixelX(5) - PixelX(3) + 1) * (PixelY(0.2) - PixelY(0.7) + 1);
  EXPECT_GT(inside, box / 8);
  EXPECT_LT(inside, box * 3 / 4);
  EXPECT_EQ(Pixel(PixelX(1), (PixelY(0.4) + base) / 2), Colour);
  EXPECT_EQ(Pixel(PixelX(7), (PixelY(0.4) + base) / 2), Colour);
  EXPECT_EQ(Pixel(PixelX(4), base), Colour);
  // Nothing hatched outside the limits.
  EXPECT_EQ(CountColour(Colour, PixelX(7.5), PixelY(0.7), PixelX(9.5), PixelY(0.05)), 0);
}

// Points far closer than a pixel (4001 over 480 columns): the hatching still shows between
// the limits, in the pattern, not covered by the outlines of the many steps.
TEST(IntegrateSpectrumTest, DenseSpectrumIsHatchedToo) {
  EditScene scene;
  std::vector<std::pair<double, double>> points;
  for (int k = 0; k <= 4000; ++k) points.emplace_back(k * 0.0025, 0.8 + 0.01 * (k % 3));
  const Spectrum& s = scene.AddSpectrum(points);
  scene.Draw();
  ObjList labels;
  LoadKeys("Right Right Enter " + Repeat("Right", 14) + "Enter");
  ASSERT_EQ(IntegrateSpectrum(Colour, s, labels), 0);
  const int inside = CountColour(Colour, PixelX(3), PixelY(0.7), PixelX(5), PixelY(0.2));
  const int box = (PixelX(5) - PixelX(3) + 1) * (PixelY(0.2) - PixelY(0.7) + 1);
  EXPECT_GT(inside, box / 8);
  EXPECT_LT(inside, box * 3 / 4);
}

}  // namespace
}  // namespace kurvomat
