// Tests of the commands on annotations in the list: editing the text, deleting, turning and
// moving a chosen one, the reset of the axis titles and the clearing of the screen.
#include "kurvomat/editing/annotation_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <typeinfo>
#include <vector>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/annotation_list.h"
#include "kurvomat/editing/editing_test_helpers.h"
#include "kurvomat/render/plot_area.h"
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

// Indices count from 1, as the tests use them: At(list, 1) is the first annotation appended. The
// cast is unchecked and the result is dereferenced at once, so the index must exist and the list
// must hold annotations.
Annotation& At(ObjList& list, unsigned index) {
  return static_cast<Annotation&>(*list.GotoIndex(index));
}

// A spectrum and two labels on the screen, as a drawing pass leaves them.
struct EditedPicture {
  // The scene is declared before the list, so it is constructed first and destroyed last, and the
  // labels never outlive it.
  EditScene scene;
  ObjList list;

  // The labels are drawn after the spectrum, on top of it. Their anchors lie off the straight line
  // between its two points, which passes y = 0.26 at x = 2 and y = 0.58 at x = 6.
  EditedPicture() {
    scene.AddSpectrum({{0, 0.1}, {10, 0.9}});
    list.Append(std::make_unique<TextLabel>(2.0, 0.7, 0.0, 0, 0, "erstes"));
    list.Append(std::make_unique<TextLabel>(6.0, 0.2, 0.0, 0, 0, "zweites"));
    scene.Draw();
    HighlightAll(list);
  }
};

TEST(EditAnnotationTextTest, TypedTextOrTheOldOneIsShownAfterwards) {
  struct Case {
    const char* keys;
    const char* first;
    const char* second;
    bool unchanged;
  };
  // The keys before the first Enter choose a label, the rest edit it: in the second row two BS
  // turn "erstes" into "erst", and "er" makes it "erster". Esc is tried at both stages, in the
  // editing and in the choosing.
  const Case cases[] = {
      {"Right Enter \"!\" Enter", "erstes", "zweites!", false},
      {"Enter BS BS \"er\" Enter", "erster", "zweites", false},
      {"Enter \"xyz\" Esc", "erstes", "zweites", true},
      {"Esc", "erstes", "zweites", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EditedPicture picture;
    const std::vector<std::uint8_t> before = Screen();
    LoadKeys(c.keys);
    EditAnnotationText(picture.list);
    EXPECT_TRUE(KeysUsedUp());
    EXPECT_EQ(At(picture.list, 1).text, c.first);
    EXPECT_EQ(At(picture.list, 2).text, c.second);
    // Only a cancelled edit has to bring back the old picture; an accepted one shows a different
    // text.
    if (c.unchanged) {
      EXPECT_TRUE(SameAboveHelpLine(before));
    }
  }
}

// The picture afterwards is the one drawn without the deleted annotation (it overlaps
// nothing else here).
TEST(DeleteAnnotationTest, ChosenAnnotationIsErasedAndDestroyed) {
  // EditedPicture does not fit here: the screen has to be kept once with the first label alone,
  // before the second is appended, to have the picture expected after the deletion.
  EditScene scene;
  scene.AddSpectrum({{0, 0.1}, {10, 0.9}});
  ObjList list;
  list.Append(std::make_unique<TextLabel>(2.0, 0.7, 0.0, 0, 0, "erstes"));
  scene.Draw();
  HighlightAll(list);
  const std::vector<std::uint8_t> withFirstOnly = Screen();
  list.Append(std::make_unique<TextLabel>(6.0, 0.2, 0.0, 0, 0, "zweites"));
  HighlightAll(list);
  const std::vector<std::uint8_t> withBoth = Screen();
  // One script serves both calls. The first uses up "Right Esc" and must delete nothing, the
  // second takes "Right Enter" and removes "zweites".
  LoadKeys("Right Esc Right Enter");
  DeleteAnnotation(list);
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_TRUE(SameAboveHelpLine(withBoth));
  DeleteAnnotation(list);
  EXPECT_TRUE(KeysUsedUp());
  ASSERT_EQ(list.Count(), 1u);
  EXPECT_EQ(At(list, 1).text, "erstes");
  EXPECT_TRUE(SameAboveHelpLine(withFirstOnly));
}

TEST(RotateAnnotationTest, PlusAndMinusTurnByTheStep) {
  struct Case {
    const char* keys;  // after the picker's Enter
    double angle;
    bool sameAsBefore;  // the picture at the end
  };
  // The step starts at Pi / 2; PgDn halves it and PgUp doubles it. So "PgDn + PgDn +" adds Pi / 4
  // and then Pi / 8, and "PgUp PgDn" is back at Pi / 2, where plus and minus cancel out.
  const Case cases[] = {
      {"\"++++\" Enter", 2 * Pi, true},  // a full circle, not reduced
      {"\"+\" Enter", Pi / 2, false},
      {"\"-\" Enter", -Pi / 2, false},
      {"PgDn \"+\" Enter", Pi / 4, false},
      {"PgDn \"+\" PgDn \"+\" Enter", Pi / 4 + Pi / 8, false},
      {"PgUp \"+\" Enter", Pi, false},
      {"PgUp PgDn \"+-\" Enter", 0, true},
      {"\"++\" Esc", 0, true},  // the old angle comes back
      {"\"x\" F1 Space Enter", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EditedPicture picture;
    const std::vector<std::uint8_t> before = Screen();
    // The leading Enter chooses the first label, so the second must keep its angle of 0 in every
    // row.
    LoadKeys(std::string("Enter ") + c.keys);
    RotateAnnotation(picture.list);
    EXPECT_TRUE(KeysUsedUp());
    EXPECT_NEAR(At(picture.list, 1).angle, c.angle, 1e-12);
    EXPECT_EQ(At(picture.list, 2).angle, 0.0);
    // The ray is gone in every case; a label turned back to its angle looks as before.
    EXPECT_EQ(CountColour(4, 0, 0, platform::GetMaxX(), platform::GetMaxY()), 0);
    if (c.sameAsBefore) {
      EXPECT_TRUE(SameAboveHelpLine(before));
    }
  }
}

TEST(RotateAnnotationTest, AnAxisTitleTurnsToo) {
  EditScene scene;
  ObjList list;
  // The title starts at Pi / 2, unlike the labels above, so one minus by the first step ends at 0.
  list.Append(std::make_unique<YAxisTitle>(-1.0, 0.5, Pi / 2, 1, 0, "Strom"));
  LoadKeys("Enter \"-\" Enter");
  RotateAnnotation(list);
  EXPECT_DOUBLE_EQ(At(list, 1).angle, 0.0);
}

TEST(MoveAnnotationTest, AnchorGoesWhereTheCursorIsConfirmed) {
  struct Case {
    const char* name;
    bool xLog;
    const char* keys;
    unsigned index;  // of the annotation looked at
    double x, y;     // its anchor afterwards, data units
    bool unchanged;
  };
  // One cursor step is 0.5 in x and 0.05 in y here: Right and Down take the second label from
  // (6.0, 0.2) to (6.5, 0.15).
  const Case cases[] = {
      {"second moved", false, "Right Enter Right Down Enter", 2, 6.5, 0.15, false},
      {"cancelled", false, "Enter Right Down Esc", 1, 2.0, 0.7, true},
      {"not chosen", false, "Esc", 1, 2.0, 0.7, true},
      // x axis 0..2 in decades: the anchor 10 stands at 1; one step is 0.1 decade.
      {"logarithmic x", true, "Enter Right Enter", 1, std::pow(10.0, 1.1), 0.7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditedPicture picture;
    // With XLog the axis limits are exponents while an anchor stays in data units: 10 stands at 1,
    // one step right is 1.1, and 10^1.1 is stored. The picture was drawn with the linear axis and
    // is not drawn again, so this row compares only the anchor.
    if (c.xLog) {
      picture.scene.Params().XLog = true;
      picture.scene.Params().XMax = 2;
      At(picture.list, 1).x = 10;
    }
    const std::vector<std::uint8_t> before = Screen();
    LoadKeys(c.keys);
    MoveAnnotation(picture.list);
    EXPECT_TRUE(KeysUsedUp());
    const Annotation& a = At(picture.list, c.index);
    EXPECT_NEAR(a.x, c.x, 1e-12);
    EXPECT_NEAR(a.y, c.y, 1e-12);
    if (c.unchanged) {
      EXPECT_TRUE(SameAboveHelpLine(before));
    }
  }
}

TEST(ResetAxisTitlesTest, RemovesTheFourTitleClassesOnly) {
  EditScene scene;
  ObjList list;
  // Titles stand first, last and in adjacent pairs, and XAxisTitle occurs twice. A loop that skips
  // the entry after a removed one, or stops at the first match, would leave one behind.
  list.Append(std::make_unique<XAxisTitle>(5.0, -0.2, 0.0, 1, 0, "Zeit"));
  list.Append(std::make_unique<TextLabel>(1.0, 0.5, 0.0, 0, 0, "bleibt"));
  list.Append(std::make_unique<ObsoleteYAxisText>(-1.0, 0.5, Pi / 2, 1, 0, "alt"));
  list.Append(std::make_unique<YAxisTitle>(-1.0, 0.5, Pi / 2, 1, 0, "Strom"));
  list.Append(std::make_unique<Arrow>(2.0, 0.5, 0.0, 0, 0, ""));
  list.Append(std::make_unique<ObsoleteXAxisText>(5.0, -0.2, 0.0, 1, 0, "alt"));
  list.Append(std::make_unique<XAxisTitle>(5.0, -0.2, 0.0, 1, 0, "zweimal"));
  ResetAxisTitles(list);
  ASSERT_EQ(list.Count(), 2u);
  // typeid looks at the object's dynamic class, so this also shows that the two survivors kept
  // their order.
  EXPECT_EQ(typeid(At(list, 1)), typeid(TextLabel));
  EXPECT_EQ(typeid(At(list, 2)), typeid(Arrow));
}

TEST(ClearScreenTest, ClearsEverythingAndLeavesTheClippedPlotViewport) {
  EditScene scene;
  scene.AddSpectrum({{0, 0.1}, {10, 0.9}});
  scene.Draw();
  ClearScreen();
  // The corners are inclusive, hence the + 1 in both directions: every pixel of the screen must
  // have colour 0, not just those of the plot area.
  EXPECT_EQ(CountColour(0, 0, 0, platform::GetMaxX(), platform::GetMaxY()),
            (platform::GetMaxX() + 1) * (platform::GetMaxY() + 1));
  const platform::ViewPort view = platform::GetViewSettings();
  const PlotArea& area = ThePlotArea();
  EXPECT_EQ(view.left, area.left);
  EXPECT_EQ(view.top, area.top);
  EXPECT_EQ(view.right, area.right);
  EXPECT_EQ(view.bottom, area.bottom);
  EXPECT_TRUE(view.clip);
}

}  // namespace
}  // namespace kurvomat
