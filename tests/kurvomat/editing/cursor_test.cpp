// Tests of the crosshair, its readout and the positioning loop: where they draw, the keys and
// steps, and a picture left exactly as it was.
#include "kurvomat/editing/cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kurvomat/editing/crosshair.h"
#include "kurvomat/editing/editing_test_helpers.h"
#include "kurvomat/editing/readout.h"
#include "kurvomat/render/plot_area.h"
#include "platform/graphics.h"

namespace kurvomat {
namespace {

using editing_test::EditScene;
using editing_test::KeysUsedUp;
using editing_test::LoadKeys;
using editing_test::PixelX;
using editing_test::PixelY;
using editing_test::SameScreen;
using editing_test::Screen;
using render_testing::CountColour;
using render_testing::Pixel;

constexpr int Red = 4;

TEST(CrosshairTest, CrossesTheWholeScreenAndComesOffAgain) {
  EditScene scene;
  scene.AddSpectrum({{0, 0}, {5, 1}, {10, 0.2}});
  scene.Draw();
  const std::vector<std::uint8_t> before = Screen();
  TheCrosshair().Init(2.5, 0.5);
  ToggleCrosshair(true);
  const int sx = PixelX(2.5);
  const int sy = PixelY(0.5);
  const int maxX = platform::GetMaxX();
  const int maxY = platform::GetMaxY();
  EXPECT_TRUE(TheCrosshair().visible);
  // From row 1 and column 1 to the last ones, through the blank parts of the screen too.
  EXPECT_EQ(Pixel(sx, 0), 0);
  EXPECT_EQ(Pixel(sx, 1), Red);
  EXPECT_EQ(Pixel(sx, maxY), Red);
  EXPECT_EQ(Pixel(0, sy), 0);
  EXPECT_EQ(Pixel(1, sy), Red);
  EXPECT_EQ(Pixel(maxX, sy), Red);
  EXPECT_EQ(CountColour(Red, sx + 1, 0, maxX, sy - 1), 0);
  ToggleCrosshair(true);  // already shown: nothing
  EXPECT_EQ(Pixel(sx, 1), Red);
  ToggleCrosshair(false);
  EXPECT_FALSE(TheCrosshair().visible);
  EXPECT_TRUE(SameScreen(before));
  ToggleCrosshair(false);
  EXPECT_TRUE(SameScreen(before));
}

TEST(ReadoutTest, TextOfThePosition) {
  struct Case {
    double x, y;
    const char* text;
  };
  const Case cases[] = {
      {1.25, -0.34, "x: 1.25000E+0000  y:-3.40000E-0001"},
      {0, 1234.5, "x: 0.00000E+0000  y: 1.23450E+0003"},
      {-0.5, 1e-12, "x:-5.00000E-0001  y: 1.00000E-0012"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadoutText(c.x, c.y), c.text);
  }
}

// The readout stands in the top-left corner, white in the 8 x 8 font with its baseline on
// row 8; the next one replaces it without a trace of the first.
TEST(ReadoutTest, ReplacesThePreviousTextInTheTopLeftCorner) {
  EditScene scene;
  platform::ClearDevice();
  platform::SetColor(15);
  platform::SetTextStyle(0, 0, 1);
  platform::SetTextJustify(0, 0);
  platform::OutTextXY(0, 8, "x: 1.25000E+0000  y:-3.40000E-0001");
  const std::vector<std::uint8_t> expected = Screen();
  platform::ClearDevice();

  std::string previous;
  ShowReadout(previous, 7.0, 8.0);
  EXPECT_EQ(previous, ReadoutText(7.0, 8.0));
  ShowReadout(previous, 1.25, -0.34);
  EXPECT_EQ(previous, "x: 1.25000E+0000  y:-3.40000E-0001");
  EXPECT_TRUE(SameScreen(expected));
  const platform::ViewPort view = platform::GetViewSettings();
  const PlotArea& area = ThePlotArea();
  EXPECT_EQ(view.left, area.left);
  EXPECT_EQ(view.top, area.top);
  EXPECT_FALSE(view.clip);
}

// Steps are a twentieth of the axis ranges 0..10 and 0..1 at every start.
TEST(PositionCursorTest, KeysMoveTheCursorByItsSteps) {
  struct Case {
    const char* keys;
    bool confirmed;
    double x, y;
  };
  const Case cases[] = {
      {"Enter", true, 4, 0.5},
      {"Right Enter", true, 4.5, 0.5},
      {"Left Left Down Enter", true, 3, 0.45},
      {"Up Esc", false, 4, 0.55},  // the last position shown stays
      {"PgUp PgUp Right Enter", true, 12, 0.5},  // 16 steps: beyond the axes, not limited
      {"PgUp PgUp PgDn Up Enter", true, 4, 0.7},
      {"PgDn Right Enter", true, 4.125, 0.5},
      {"Up Home Enter", true, 0, 0.55},  // Home and End move x only
      {"End Enter", true, 10, 0.5},
      {"F1 Del Enter", true, 4, 0.5},  // other extended keys only redraw
      {"\"x+\" C-D Tab Enter", true, 4, 0.5},  // raw keys: no form-key mapping
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EditScene scene;
    scene.AddSpectrum({{0, 0}, {5, 1}, {10, 0.2}});
    scene.Draw();
    const std::vector<std::uint8_t> before = Screen();
    TheCrosshair().Init(4, 0.5);
    LoadKeys(c.keys);
    EXPECT_EQ(PositionCursor(), c.confirmed);
    EXPECT_TRUE(KeysUsedUp());
    EXPECT_NEAR(TheCrosshair().x, c.x, 1e-12);
    EXPECT_NEAR(TheCrosshair().y, c.y, 1e-12);
    EXPECT_FALSE(TheCrosshair().visible);
    EXPECT_TRUE(SameScreen(before));  // crosshair and readout are gone
    const platform::ViewPort view = platform::GetViewSettings();
    EXPECT_EQ(view.left, 0);
    EXPECT_EQ(view.right, platform::GetMaxX());
  }
}

TEST(PositionCursorTest, StepStartsAgainAtEveryPositioning) {
  EditScene scene;
  TheCrosshair().Init(0, 0);
  LoadKeys("PgUp Enter Right Enter");
  EXPECT_TRUE(PositionCursor());
  EXPECT_TRUE(PositionCursor());
  EXPECT_DOUBLE_EQ(TheCrosshair().x, 0.5);
}

// While the cursor is shown, the crosshair and the readout are on the screen; the readout is
// rewritten under a crosshair that runs through it, which must leave no trace either way.
TEST(PositionCursorTest, CrosshairThroughTheReadoutLeavesNoTrace) {
  struct Case {
    const char* name;
    double x, y;  // start, axis units
    const char* keys;
  };
  const Case cases[] = {
      // x = -1.5 is column 24, inside the readout's text; each step changes the text.
      {"vertical line through the text", -1.5, 0.5, "Left Right Right Left Up Esc"},
      // y = 1.3 is about row 8, the readout's baseline.
      {"horizontal line along the text", -1.5, 1.13, "Down Up PgDn Up Up Esc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditScene scene;
    scene.Draw();
    const std::vector<std::uint8_t> before = Screen();
    TheCrosshair().Init(c.x, c.y);
    ASSERT_LT(PixelX(c.x), 34 * 8);  // the readout's 34 characters
    LoadKeys(c.keys);
    EXPECT_FALSE(PositionCursor());
    EXPECT_TRUE(SameScreen(before));
  }
}

}  // namespace
}  // namespace kurvomat
