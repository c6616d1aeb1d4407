// Tests of the commands that make new annotations: where they are placed, the value texts of
// the marks, their angles and justification, and cancelling at every step.
#include "kurvomat/editing/new_annotations.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <typeinfo>
#include <vector>

#include "kurvomat/editing/editing_test_helpers.h"
#include "platform/graphics.h"

namespace kurvomat {
namespace {

using editing_test::EditScene;
using editing_test::KeysUsedUp;
using editing_test::LoadKeys;
using editing_test::SameAboveHelpLine;
using editing_test::Screen;
using render_testing::CountColour;

constexpr double Pi = std::numbers::pi;
constexpr int Yellow = 14;

int YellowAboveHelpLine() {
  return CountColour(Yellow, 0, 0, platform::GetMaxX(), platform::GetMaxY() - 12);
}

// The cursor starts at the centre of the axes (5, 0.5 here, or XMax / 2 for the first
// rows); steps are a twentieth of the ranges.
TEST(NewValueMarkTest, ShowsTheValueAtTheChosenPoint) {
  struct Case {
    const char* name;
    bool yMark;
    double xMax;
    bool xLog, yLog;
    int decimals;
    const char* keys;
    const char* text;
    double x, y;  // anchor, data units
  };
  const Case cases[] = {
      {"x 12.6 without decimals", false, 12.6, false, false, 0, "End Enter", "13", 12.6, 0.5},
      {"x with two decimals", false, 12.6, false, false, 2, "End Enter", "12.60", 12.6, 0.5},
      {"x of the left end", false, 10, false, false, 1, "Home Up Enter", "0.0", 0, 0.55},
      {"x below zero", false, 10, false, false, 0, "Home Left Enter", "0", -0.5, 0.5},
      // x axis 0..2 in decades: the centre is 1, the mark stands at 10 and shows 1.
      {"x on a logarithmic axis", false, 2, true, false, 0, "Enter", "1", 10, 0.5},
      {"y with two decimals", true, 10, false, false, 2, "Up Enter", "0.55", 5, 0.55},
      {"y on a logarithmic axis", true, 10, false, true, 1, "Enter", "0.5", 5, 3.16227766017},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditScene scene;
    DisplayParams& p = scene.Params();
    p.XMax = c.xMax;
    p.XLog = c.xLog;
    p.YLog = c.yLog;
    p.XDecimals = c.decimals;
    p.YDecimals = c.decimals;
    platform::ClearDevice();  // the frame is yellow too
    LoadKeys(c.keys);
    const NewAnnotation made = c.yMark ? NewYValueMark() : NewXValueMark();
    EXPECT_TRUE(KeysUsedUp());
    ASSERT_TRUE(made.annotation);
    EXPECT_TRUE(made.completed);
    const Annotation& a = *made.annotation;
    EXPECT_EQ(typeid(a), c.yMark ? typeid(YValueMark) : typeid(XValueMark));
    EXPECT_EQ(a.text, c.text);
    EXPECT_NEAR(a.x, c.x, 1e-9);
    EXPECT_NEAR(a.y, c.y, 1e-9);
    EXPECT_DOUBLE_EQ(a.angle, c.yMark ? 0.0 : Pi / 2);
    EXPECT_EQ(a.hJustify, 0);
    EXPECT_EQ(a.vJustify, 1);
    EXPECT_GT(YellowAboveHelpLine(), 20);  // highlighted
  }
}

TEST(NewTextLabelTest, TypedTextStandsAtTheChosenPoint) {
  EditScene scene;
  platform::ClearDevice();
  LoadKeys("Left Down Enter \"Probe\" Enter");
  const NewAnnotation made = NewTextLabel();
  EXPECT_TRUE(KeysUsedUp());
  ASSERT_TRUE(made.annotation);
  EXPECT_TRUE(made.completed);
  const Annotation& a = *made.annotation;
  EXPECT_EQ(typeid(a), typeid(TextLabel));
  EXPECT_EQ(a.text, "Probe");
  EXPECT_DOUBLE_EQ(a.x, 4.5);
  EXPECT_DOUBLE_EQ(a.y, 0.45);
  EXPECT_EQ(a.angle, 0.0);
  EXPECT_EQ(a.hJustify, 0);
  EXPECT_EQ(a.vJustify, 0);
  EXPECT_GT(YellowAboveHelpLine(), 50);
}

TEST(NewArrowTest, PointsRightFromTheChosenPoint) {
  EditScene scene;
  platform::ClearDevice();
  LoadKeys("Right Up Up Enter");
  const NewAnnotation made = NewArrow();
  EXPECT_TRUE(KeysUsedUp());
  ASSERT_TRUE(made.annotation);
  EXPECT_TRUE(made.completed);
  const Annotation& a = *made.annotation;
  EXPECT_EQ(typeid(a), typeid(Arrow));
  EXPECT_DOUBLE_EQ(a.x, 5.5);
  EXPECT_DOUBLE_EQ(a.y, 0.6);
  EXPECT_EQ(a.angle, 0.0);
  EXPECT_EQ(a.text, "");
  EXPECT_GT(YellowAboveHelpLine(), 20);
}

// Cancelled at any step, a new annotation is not completed and nothing of it is on the
// screen.
TEST(NewAnnotationTest, CancelledLeavesThePictureAsItWas) {
  struct Case {
    const char* name;
    NewAnnotation (*make)();
    const char* keys;
  };
  const Case cases[] = {
      {"x mark", NewXValueMark, "Right Esc"},
      {"y mark", NewYValueMark, "Esc"},
      {"label at the cursor", NewTextLabel, "Up Esc"},
      {"label while typing", NewTextLabel, "Enter \"Probe\" BS Esc"},
      {"arrow", NewArrow, "PgUp Left Esc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditScene scene;
    scene.AddSpectrum({{0, 0.1}, {10, 0.2}});
    scene.Draw();
    const std::vector<std::uint8_t> before = Screen();
    LoadKeys(c.keys);
    const NewAnnotation made = c.make();
    EXPECT_TRUE(KeysUsedUp());
    ASSERT_TRUE(made.annotation);
    EXPECT_FALSE(made.completed);
    EXPECT_TRUE(SameAboveHelpLine(before));
  }
}

}  // namespace
}  // namespace kurvomat
