// Whole runs of the plotter driven with the mouse tokens of the key script: clicks at the
// crosshair, the right button's cancel, a dragged zoom and its way back, a click in a dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/editing_run_helpers.h"

namespace editing_e2e {
namespace {

// On the ramp (x 0..20, y 1..4) the VGA plot rectangle runs from (96, 125) to (576, 384):
// 24 pixels are one x unit, and the y value of a screen row is AxisY(row).
class MouseRun : public EditingRun {
 protected:
  static double AxisY(int row) { return 1.0 + (384 - row) * 3.0 / 259.0; }

  void SetUp() override { Write("ramp.asc", RampAsc); }

  std::string SavedAfter(const std::string& keys, std::vector<std::string> args = {}) {
    args.insert(args.end(), {"framp", "pm"});
    Remove("m.plt");
    Remove("m.kvg");
    Remove("Kurvomat.ini");
    const testing_support::ProcessResult r = Run(args, keys + " C-F10");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return Read("m.kvg");
  }
};

// The pointer is the crosshair: a left click takes the point under it, exactly the values of
// its pixel, the right button cancels as Esc does.
TEST_F(MouseRun, ClickAtTheCrosshairTakesThePointAndTheRightButtonCancels) {
  {
    SCOPED_TRACE("F9 label clicked at x 5");
    const StoredAnnotation label = FindStoredAnnotation(
        SavedAfter("F9 mouse:400,300 click:216,160 \"Hier\" Enter"), "Hier");
    ASSERT_TRUE(label.found);
    EXPECT_DOUBLE_EQ(label.x, 5);
    EXPECT_NEAR(label.y, AxisY(160), 1e-12);
  }
  {
    SCOPED_TRACE("F7 mark clicked at x 17");
    const StoredAnnotation mark = FindStoredAnnotation(SavedAfter("F7 click:504,328", {"kx1"}),
                                                       "17.0");
    ASSERT_TRUE(mark.found);
    EXPECT_DOUBLE_EQ(mark.x, 17);
    EXPECT_NEAR(mark.y, AxisY(328), 1e-12);
  }
  {
    SCOPED_TRACE("F9 cancelled with the right button");
    const std::string graphic = SavedAfter("F9 rclick:216,160 F9 mouse:216,160 Esc");
    EXPECT_FALSE(FindStoredAnnotation(graphic, "").found &&
                 FindStoredAnnotation(graphic, "").x == 5);
    const std::string plain = SavedAfter("");
    EXPECT_EQ(graphic.size(), plain.size());  // nothing was added
  }
}

// The wheel moves the crosshair by the step of the arrows (0.15 on the ramp); the buttons
// answer the pickers as Enter and Esc do.
TEST_F(MouseRun, WheelStepsAndPickerButtons) {
  const StoredAnnotation mark =
      FindStoredAnnotation(SavedAfter("F8 wheel:2 wheel:-1 Enter", {"ky2"}), "2.65");
  ASSERT_TRUE(mark.found);
  EXPECT_DOUBLE_EQ(mark.x, 10);
  EXPECT_DOUBLE_EQ(mark.y, 2.65);
  const std::string labelled = "F9 Enter \"weg\" Enter ";
  EXPECT_TRUE(FindStoredAnnotation(SavedAfter(labelled + "F5 Left rclick:1,1"), "weg").found);
  EXPECT_FALSE(FindStoredAnnotation(SavedAfter(labelled + "F5 Left click:1,1"), "weg").found);
}

// A rectangle dragged from x 5 to x 10 becomes the axes: F7 then starts at its centre.
// Backspace goes back to the first ranges, whose centre is (10, 2.5); the right button does
// the same.
TEST_F(MouseRun, DraggedRectangleZoomsAndBackspaceOrRightButtonReturn) {
  const std::string zoomIn = "down:216,160 mouse:300,200 up:336,272 ";
  struct Case {
    const char* name;
    std::string keys;
  };
  const Case cases[] = {
      {"Backspace", zoomIn + "F7 Enter BS F7 Enter"},
      {"right button", zoomIn + "F7 Enter rclick:20,20 F7 Enter"},
      {"two zooms, two steps back", zoomIn + "F7 Enter down:100,100 up:500,300 BS BS F7 Enter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string graphic = SavedAfter(c.keys, {"kx2"});
    const StoredAnnotation zoomed = FindStoredAnnotation(graphic, "7.50");
    ASSERT_TRUE(zoomed.found);
    EXPECT_DOUBLE_EQ(zoomed.x, 7.5);
    EXPECT_NEAR(zoomed.y, (AxisY(160) + AxisY(272)) / 2, 1e-12);
    const StoredAnnotation back = FindStoredAnnotation(graphic, "10.00");
    ASSERT_TRUE(back.found);
    EXPECT_DOUBLE_EQ(back.x, 10);
    EXPECT_DOUBLE_EQ(back.y, 2.5);
  }
  // A click is no drag: the axes stay.
  const StoredAnnotation same =
      FindStoredAnnotation(SavedAfter("click:216,160 F7 Enter", {"kx2"}), "10.00");
  EXPECT_TRUE(same.found);
}

// The display dialog's form starts at row 3: the plot file field's label " Plotdatei " stands
// in row 18 from column 36. A click there moves to it, so the name typed is the plot file's.
TEST_F(MouseRun, ClickInTheDisplayDialogMovesToTheField) {
  Remove("z.plt");
  SavedAfter("F2 click:316,280 \"z.plt\" F10");
  EXPECT_TRUE(Exists("z.plt"));
  EXPECT_FALSE(Exists("m.plt"));
}

}  // namespace
}  // namespace editing_e2e
