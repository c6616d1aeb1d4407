// Tests of the pickers and their markers: stepping round the annotations and spectra, what
// Enter and Esc give, the crosses and the direction ray, and a picture left as it was.
#include "kurvomat/editing/pickers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/annotation_list.h"
#include "kurvomat/editing/editing_test_helpers.h"
#include "kurvomat/editing/help_line.h"
#include "kurvomat/editing/markers.h"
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
using editing_test::SameScreen;
using editing_test::Screen;
using render_testing::CountColour;
using render_testing::Pixel;

constexpr int Yellow = 14;
constexpr int Red = 4;

int Everywhere(int colour) {
  return CountColour(colour, 0, 0, platform::GetMaxX(), platform::GetMaxY());
}

// Crosses of 20 pixels each way; the centre, set twice, shows what lies underneath.
TEST(MarkersTest, CrossesStandAtTheAnchorAndAtTheDrawnFirstPoint) {
  struct Case {
    const char* name;
    bool spectrum;
    double xMultiplier, xOffset, yMultiplier, yOffset;
    double x, y;  // where the centre must be, axis units
  };
  const Case cases[] = {
      {"annotation", false, 1, 0, 1, 0, 2.5, 0.25},
      {"spectrum as read", true, 1, 0, 1, 0, 1.0, 0.5},
      {"spectrum scaled and shifted", true, 2, 3, 0.5, -0.1, 5.0, 0.15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditScene scene;
    platform::ClearDevice();  // the frame is yellow too
    const std::vector<std::uint8_t> before = Screen();
    TextLabel label(2.5, 0.25, 0.0, 0, 0, "a");
    Spectrum& s = scene.AddSpectrum({{1.0, 0.5}, {2.0, 0.7}});
    s.xMultiplier = c.xMultiplier;
    s.xOffset = c.xOffset;
    s.yMultiplier = c.yMultiplier;
    s.yOffset = c.yOffset;
    const auto toggle = [&] {
      if (c.spectrum) {
        ToggleSpectrumCross(s);
      } else {
        ToggleAnnotationCross(label);
      }
    };
    toggle();
    const int x = PixelX(c.x);
    const int y = PixelY(c.y);
    EXPECT_EQ(Everywhere(Yellow), 80);
    EXPECT_EQ(CountColour(Yellow, x - 20, y, x + 20, y), 40);
    EXPECT_EQ(CountColour(Yellow, x, y - 20, x, y + 20), 40);
    EXPECT_NE(Pixel(x, y), Yellow);
    toggle();
    EXPECT_TRUE(SameScreen(before));
  }
}

TEST(MarkersTest, SpectrumWithoutPointsHasNoCross) {
  EditScene scene;
  const std::vector<std::uint8_t> before = Screen();
  ToggleSpectrumCross(scene.AddSpectrum({}));
  EXPECT_TRUE(SameScreen(before));
}

// The ray is as long as the largest column number, whatever its direction.
TEST(MarkersTest, DirectionRayRunsFromTheAnchorAlongTheAngle) {
  EditScene scene;
  const std::vector<std::uint8_t> before = Screen();
  const int x = PixelX(5);
  const int y = PixelY(0.5);
  ToggleDirectionRay(5, 0.5, 0.0);
  EXPECT_EQ(CountColour(Red, x, y, platform::GetMaxX(), y), platform::GetMaxX() - x + 1);
  ToggleDirectionRay(5, 0.5, 0.0);
  ToggleDirectionRay(5, 0.5, std::numbers::pi / 2);
  EXPECT_EQ(CountColour(Red, x, 0, x, y), y + 1);
  EXPECT_EQ(Everywhere(Red), y + 1);
  ToggleDirectionRay(5, 0.5, std::numbers::pi / 2);
  EXPECT_TRUE(SameScreen(before));
}

TEST(PickAnnotationTest, EmptyListShowsTheHelpLineOnly) {
  EditScene scene;
  ObjList list;
  LoadKeys("");
  EXPECT_FALSE(PickAnnotation(list));
  const std::vector<std::uint8_t> shown = Screen();
  ShowHelpLine("", HelpPickKeys);
  EXPECT_TRUE(SameScreen(shown));
}

TEST(PickAnnotationTest, RightAndLeftStepRoundTheList) {
  struct Case {
    int count;
    const char* keys;
    bool chosen;
    unsigned index;  // 1-based, of the current annotation after Enter
  };
  const Case cases[] = {
      {3, "Enter", true, 1},
      {3, "Right Right Enter", true, 3},
      {3, "Right Right Right Enter", true, 1},  // after the last the first
      {3, "Left Enter", true, 3},              // before the first the last
      {3, "Left Left Left Left Enter", true, 3},
      {3, "C-D C-D C-S Enter", true, 2},  // form keys: Ctrl-D right, Ctrl-S left
      {3, "F1 Up \"x\" Enter", true, 1},  // anything else is ignored
      {3, "Right Esc", false, 0},
      {1, "Right Left Right Enter", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EditScene scene;
    ObjList list;
    for (int i = 0; i < c.count; ++i) {
      list.Append(std::make_unique<TextLabel>(1.0 + 3 * i, 0.5, 0.0, 0, 0, "t"));
    }
    scene.Draw();
    HighlightAll(list);
    const std::vector<std::uint8_t> before = Screen();
    LoadKeys(c.keys);
    EXPECT_EQ(PickAnnotation(list), c.chosen);
    EXPECT_TRUE(KeysUsedUp());
    if (c.chosen) {
      EXPECT_EQ(list.IndexOfCurrent(), c.index);
    }
    EXPECT_TRUE(SameAboveHelpLine(before));  // no cross left behind
  }
}

TEST(PickSpectrumTest, StepsRoundTheSpectraWithTheirNames) {
  struct Case {
    int count;
    const char* keys;
    int chosen;
    const char* lastPrefix;  // of the help line when the picker returns
  };
  const Case cases[] = {
      {0, "", 0, nullptr},
      {3, "Enter", 1, "s1.asc "},
      {3, "Right Right Enter", 3, "s3.asc "},
      {3, "Right Right Right Enter", 1, "s1.asc "},
      {3, "Left Enter", 3, "s3.asc "},
      {3, "C-D Tab Esc", 0, "s2.asc "},
      {1, "Left Right Enter", 1, "s1.asc "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EditScene scene;
    const char* const names[] = {"s1.asc", "s2.asc", "s3.asc"};
    for (int i = 1; i <= c.count; ++i) {
      scene.AddSpectrum({{1.0 * i, 0.1 * i}, {2.0 * i, 0.2}}, -1, ' ', names[i - 1]);
    }
    scene.Draw();
    const std::vector<std::uint8_t> before = Screen();
    LoadKeys(c.keys);
    EXPECT_EQ(PickSpectrum(), c.chosen);
    EXPECT_TRUE(KeysUsedUp());
    EXPECT_TRUE(SameAboveHelpLine(before));
    if (c.lastPrefix == nullptr) continue;
    const std::vector<std::uint8_t> shown = Screen();
    ShowHelpLine(c.lastPrefix, HelpPickKeys);
    EXPECT_TRUE(SameScreen(shown));
  }
}

}  // namespace
}  // namespace kurvomat
