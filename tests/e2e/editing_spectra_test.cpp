// Whole runs of the plotter: the integral of a spectrum and its refusal, moving a spectrum
// by its first point, the cursor's step keys, and the clearing of the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/editing_run_helpers.h"

namespace editing_e2e {
namespace {

// Rises to 8 at x 2, stays there to 6, falls to 0 at 8 and stays to 10. The axes are scaled
// to 0..20 and 0..9: the cursor steps by 1 and 0.45, starting at the first point (0, 0) for
// both limits (the second at the first one's baseline height).
const char* const HillAsc = "Huegel\r\n0 0\r\n2 8\r\n6 8\r\n8 0\r\n10 0\r\n";

std::string Repeat(const std::string& key, int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += key + " ";
  return keys;
}

class EditingSpectra : public EditingRun {
 protected:
  void SetUp() override {
    Write("hill.asc", HillAsc);
    Write("ramp.asc", RampAsc);
  }

  // Runs with the keys, then Ctrl-F10 saves m.kvg; the run must end normally.
  std::string SavedAfter(const std::string& file, const std::string& keys) {
    Remove("m.plt");
    Remove("m.kvg");
    Remove("Kurvomat.ini");
    const testing_support::ProcessResult r = Run({"f" + file, "pm"}, keys + " C-F10");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return Read("m.kvg");
  }
};

// Limits at x 1 (f 4) and x 7 (f 4). Against the baseline 0 the trapezoids are 6, 32 and 6;
// against the baseline 9 (20 steps up) -3, -4 and -3.
TEST_F(EditingSpectra, IntegralLabelHoldsTheAreaAgainstTheBaseline) {
  struct Case {
    const char* name;
    std::string first;   // keys of the first limit
    std::string second;  // of the second
    const char* text;
    double x, y;  // of the label: the first limit along the spectrum
  };
  const Case cases[] = {
      {"left to right", "Right", Repeat("Right", 7), " 4.400E+0001", 1, 0},
      {"right to left: exchanged", Repeat("Right", 7), "Right", " 4.400E+0001", 1, 0},
      {"baseline above the spectrum", "Right " + Repeat("Up", 20), Repeat("Right", 7),
       "-1.000E+0001", 1, 9},
      // Inside the rise, with steps of 0.25: from 0.5 (f 2) to 1.5 (f 6), one trapezoid of 4,
      // whichever limit was picked first.
      {"one segment", "PgDn " + Repeat("Right", 2), "PgDn " + Repeat("Right", 6), " 4.000E+0000",
       0.5, 0},
      {"one segment, right to left", "PgDn " + Repeat("Right", 6), "PgDn " + Repeat("Right", 2),
       " 4.000E+0000", 0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string graphic =
        SavedAfter("hill", "C-F3 Enter " + c.first + " Enter " + c.second + " Enter");
    const StoredAnnotation label = FindStoredAnnotation(graphic, c.text);
    ASSERT_TRUE(label.found);
    EXPECT_NEAR(label.x, c.x, 1e-12);
    EXPECT_NEAR(label.y, c.y, 1e-12);
  }
}

// The hatching is in the spectrum's colour (2 for spectrum 1) between the limits, and gone
// after Del, which clears the screen for a full redraw; the label stays.
TEST_F(EditingSpectra, HatchedAreaUntilTheScreenIsCleared) {
  const std::string integral = "C-F3 Enter Right Enter " + Repeat("Right", 7) + "Enter";
  ASSERT_EQ(Run({"fhill"}, "shot:before.png " + integral +
                               " shot:hatched.png Del shot:cleared.png")
                .exitCode,
            255);
  const Screenshot before = Shot("before.png");
  const Screenshot hatched = Shot("hatched.png");
  const Screenshot cleared = Shot("cleared.png");
  ASSERT_TRUE(before.Valid() && hatched.Valid() && cleared.Valid());
  // x 3..5 is columns 168..216, y 1..7 rows 346..122 on 640 x 480.
  const int inBefore = before.Count(2, 168, 122, 216, 346);
  const int inHatched = hatched.Count(2, 168, 122, 216, 346);
  EXPECT_GT(inHatched, inBefore + 500);
  EXPECT_EQ(cleared.Count(2, 168, 122, 216, 346), inBefore);
  EXPECT_GT(cleared.Count(14, 0, 0, 639, 467), before.Count(14, 0, 0, 639, 467));  // label
}

// Refused while the spectrum is drawn with y multiplier 2 (set in the spectrum dialog): the
// message waits for Esc and lets every other key pass, Enter included.
TEST_F(EditingSpectra, IntegralOfAScaledSpectrumIsRefused) {
  const std::string graphic = SavedAfter(
      "hill", "F3 Down Down Down C-Y \"2\" F10 shot:scaled.png C-F3 Enter shot:refused.png "
              "Enter \"j\" Right shot:still.png Esc shot:after.png");
  EXPECT_TRUE(FindStoredAnnotations(graphic, " 4.400E+0001").empty());
  EXPECT_TRUE(SameShots("still.png", "refused.png"));
  EXPECT_TRUE(SameShots("after.png", "scaled.png"));
  const Screenshot refused = Shot("refused.png");
  ASSERT_TRUE(refused.Valid());
  const Screenshot message = TextAlone(1, 476, "Integralfunktion nicht m\x94glich ! <ESC>");
  EXPECT_TRUE(SameRegion(refused, message, 0, 468, 639, 479));
}

// Drawn with x multiplier 2, the ramp's first point (0, 1) stands at (0, 1); the cursor
// starts there, goes one step right and up, and the first point follows it exactly.
TEST_F(EditingSpectra, MovedSpectrumHasItsFirstPointUnderTheCursor) {
  ASSERT_EQ(Run({"framp"}, "F3 Down Down C-Y \"2\" F10 C-F5 Enter Right Up shot:cursor.png "
                           "Enter shot:moved.png")
                .exitCode,
            255);
  const Screenshot cursor = Shot("cursor.png");
  const Screenshot moved = Shot("moved.png");
  int x = 0;
  int y = 0;
  ASSERT_TRUE(FindCrosshair(cursor, x, y));
  EXPECT_EQ(x, 96 + 24);  // one step of 1 on 0..20 over 480 columns
  EXPECT_EQ(moved.At(x, y), 2);
  // The spectrum rises to the right from its first point: nothing of it left of the cursor
  // or below it in the plot rectangle.
  EXPECT_EQ(moved.Count(2, 97, 48, x - 1, 383), 0);
  EXPECT_EQ(moved.Count(2, 97, y + 1, 575, 383), 0);
  EXPECT_GT(moved.Count(2, x + 1, 48, 575, y), 100);  // twice as wide as read: to the edge
  EXPECT_GT(moved.Count(2, 570, 48, 575, y), 0);
}

// PgUp twice makes the step 16 times as long: a label placed one step right of Home.
TEST_F(EditingSpectra, StepKeysScaleTheCursorStep) {
  struct Case {
    const char* keys;
    double x;
  };
  const Case cases[] = {
      {"Home Right", 1},
      {"Home PgUp PgUp Right", 16},
      {"Home PgUp PgUp PgDn Right", 4},
      {"Home PgDn Right", 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const StoredAnnotation label = FindStoredAnnotation(
        SavedAfter("ramp", std::string("F9 ") + c.keys + " Enter \"P\" Enter"), "P");
    ASSERT_TRUE(label.found);
    EXPECT_DOUBLE_EQ(label.x, c.x);
    EXPECT_DOUBLE_EQ(label.y, 2.5);
  }
}

}  // namespace
}  // namespace editing_e2e
