// Tests of moving a spectrum by its first point: the offsets, the multipliers kept, and the
// spectrum drawn at its new place.
#include "kurvomat/editing/move_spectrum.h"

#include <gtest/gtest.h>

#include <vector>

#include "kurvomat/editing/editing_test_helpers.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/graphics.h"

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

constexpr std::int16_t Colour = 2;

// Drawn with multipliers 2, the first point (1, 0.2) stands at (2, 0.4); the cursor starts
// there and is moved to (2.5, 0.45).
TEST(MoveSpectrumTest, FirstPointGoesUnderTheCursorWithTheMultipliersKept) {
  EditScene scene;
  Spectrum& s = scene.AddSpectrum({{1, 0.2}, {3, 0.4}});
  s.xMultiplier = 2;
  s.yMultiplier = 2;
  scene.Draw();
  LoadKeys("Right Up Enter");
  MoveSpectrum(Colour, s);
  EXPECT_TRUE(KeysUsedUp());
  EXPECT_EQ(s.xMultiplier, 2);
  EXPECT_EQ(s.yMultiplier, 2);
  EXPECT_DOUBLE_EQ(s.xOffset, 0.5);
  EXPECT_DOUBLE_EQ(s.yOffset, 0.05);
  EXPECT_EQ(ScreenX(AxisX(1) * s.xMultiplier + s.xOffset), ScreenX(2.5));
  EXPECT_EQ(ScreenY(AxisY(0.2) * s.yMultiplier + s.yOffset), ScreenY(0.45));
  // Drawn at the new place in the colour, gone from the old one.
  EXPECT_EQ(Pixel(PixelX(2.5), PixelY(0.45)), Colour);
  EXPECT_EQ(Pixel(PixelX(6.5), PixelY(0.85)), Colour);
  EXPECT_EQ(CountColour(Colour, PixelX(2) - 2, PixelY(0.4) - 2, PixelX(2) + 2, PixelY(0.4) + 2), 0);
}

TEST(MoveSpectrumTest, EscOrNoPointsChangeNothing) {
  struct Case {
    const char* name;
    bool points;
    const char* keys;
  };
  const Case cases[] = {{"Esc", true, "Right Up Esc"}, {"no points", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditScene scene;
    Spectrum& s = c.points ? scene.AddSpectrum({{1, 0.2}, {3, 0.4}}) : scene.AddSpectrum({});
    if (c.points) scene.Draw();
    const std::vector<std::uint8_t> before = Screen();
    LoadKeys(c.keys);
    MoveSpectrum(Colour, s);
    EXPECT_TRUE(KeysUsedUp());
    EXPECT_EQ(s.xOffset, 0);
    EXPECT_EQ(s.yOffset, 0);
    EXPECT_TRUE(SameAboveHelpLine(before));
  }
}

}  // namespace
}  // namespace kurvomat
