// Whole runs of the plotter: annotations made, edited, turned, moved and deleted with the
// function keys reach the saved graphic and the plot file; the readout shows the cursor.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "e2e/editing_run_helpers.h"

namespace editing_e2e {
namespace {

constexpr double Pi = std::numbers::pi;

// On the ramp the cursor starts at (10, 2.5) and steps by 1 and 0.15.
class EditingAnnotations : public EditingRun {
 protected:
  // From the centre to (3, 3.7): a short label there is clear of the spectrum and the axes
  // in every direction.
  static constexpr const char* ClearPlace =
      "Left Left Left Left Left Left Left Up Up Up Up Up Up Up Up";

  void SetUp() override { Write("ramp.asc", RampAsc); }

  // Runs with the keys, then Ctrl-F10 saves m.kvg and writes m.plt; the run must end
  // normally.
  std::string SavedAfter(const std::string& keys, std::vector<std::string> args = {}) {
    args.insert(args.end(), {"lxZeit", "lyStrom", "framp", "pm"});
    Remove("m.plt");  // no overwrite questions
    Remove("m.kvg");
    Remove("Kurvomat.ini");  // every run from the same settings
    const testing_support::ProcessResult r = Run(args, keys + " C-F10");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return Read("m.kvg");
  }
};

// The road of a typical session: a label typed at a crosshair position, then the end with
// plot file and graphic. The plot file is the one without the label and the label's strokes
// in the label pen before the end.
TEST_F(EditingAnnotations, LabelTypedAtTheCursorIsInGraphicAndPlotFile) {
  const std::vector<std::string> args = {"x1", "y2", "lxZeit", "lyStrom", "s*", "framp", "pplot"};
  ASSERT_EQ(Run(args, "C-F10").exitCode, 0);
  const std::string plain = Read("plot.plt");
  ASSERT_TRUE(plain.ends_with("SP0;"));
  Remove("plot.plt");
  Remove("plot.kvg");

  const testing_support::ProcessResult r =
      Run(args, "F9 Left Up Enter \"Probe\" Enter shot:label.png C-F10");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const StoredAnnotation label = FindStoredAnnotation(Read("plot.kvg"), "Probe");
  ASSERT_TRUE(label.found);
  EXPECT_DOUBLE_EQ(label.x, 9);
  EXPECT_DOUBLE_EQ(label.y, 2.65);
  EXPECT_EQ(label.angle, 0.0);
  EXPECT_EQ(label.hJustify, 0);
  EXPECT_EQ(label.vJustify, 0);

  const std::string plot = Read("plot.plt");
  const std::string head = plain.substr(0, plain.size() - 4);
  ASSERT_TRUE(plot.starts_with(head));
  ASSERT_TRUE(plot.ends_with("SP0;"));
  const std::string added = plot.substr(head.size(), plot.size() - head.size() - 4);
  EXPECT_TRUE(added.starts_with("IW;PU,PA")) << added.substr(0, 40);
  EXPECT_NE(added.find(";SP3;"), std::string::npos);
  EXPECT_GT(added.size(), 500u);  // the strokes of five letters
}

TEST_F(EditingAnnotations, ValueMarksShowTheValueAtTheCursor) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* keys;
    const char* text;
    double x, y, angle;
  };
  const Case cases[] = {
      // X-Max set to 12.6 in the display dialog; End puts the cursor there.
      {"F7 at 12.6 without decimals", {"kx0"}, "F2 Down C-Y \"12.6\" F10 F7 End Enter", "13",
       12.6, 2.5, Pi / 2},
      {"F7 with one decimal", {"kx1"}, "F7 Left Left Enter", "8.0", 8, 2.5, Pi / 2},
      {"F8 with two decimals", {"ky2"}, "F8 Up Enter", "2.65", 10, 2.65, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StoredAnnotation mark = FindStoredAnnotation(SavedAfter(c.keys, c.args), c.text);
    ASSERT_TRUE(mark.found);
    EXPECT_DOUBLE_EQ(mark.x, c.x);
    EXPECT_DOUBLE_EQ(mark.y, c.y);
    EXPECT_DOUBLE_EQ(mark.angle, c.angle);
    EXPECT_EQ(mark.hJustify, 0);
    EXPECT_EQ(mark.vJustify, 1);
  }
}

// The label is the last annotation, after the two axis titles: Left from the first.
TEST_F(EditingAnnotations, RotationByTheStepAndItsHalves) {
  struct Case {
    const char* keys;
    double angle;
  };
  const Case cases[] = {
      {"\"++++\" Enter", 2 * Pi},
      {"PgDn \"+\" Enter", Pi / 4},
      {"PgDn PgDn \"+\" Enter", Pi / 8},
      {"PgUp \"-\" Enter", -Pi},
      {"\"+\" Esc", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const StoredAnnotation label = FindStoredAnnotation(
        SavedAfter(std::string("F9 Enter \"P\" Enter F6 Left Enter ") + c.keys), "P");
    ASSERT_TRUE(label.found);
    EXPECT_NEAR(label.angle, c.angle, 1e-12);
  }
}

TEST_F(EditingAnnotations, FullCircleLeavesThePictureAsItWas) {
  ASSERT_EQ(Run({"framp"}, "F9 " + std::string(ClearPlace) + " Enter \"Pr\" Enter shot:before.png "
                           "F6 Left Enter \"+\" shot:turned.png \"+++\" Enter shot:after.png")
                .exitCode,
            255);
  EXPECT_FALSE(SameShots("turned.png", "before.png"));
  EXPECT_TRUE(SameShots("after.png", "before.png"));
}

TEST_F(EditingAnnotations, EditMoveDeleteAndArrow) {
  struct Case {
    const char* name;
    const char* keys;
    const char* text;  // of the annotation looked for
    bool found;
    double x, y;
  };
  const Case cases[] = {
      {"F4 appends to the text", "F9 Enter \"P\" Enter F4 Left Enter \"Q\" Enter", "PQ", true,
       10, 2.5},
      {"F4 then Esc keeps it", "F9 Enter \"P\" Enter F4 Left Enter \"Q\" Esc", "P", true, 10,
       2.5},
      {"F10 moves the anchor", "F9 Enter \"P\" Enter F10 Left Enter Right Right Up Enter", "P",
       true, 12, 2.65},
      {"F5 deletes", "F9 Enter \"P\" Enter F5 Left Enter", "P", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StoredAnnotation a = FindStoredAnnotation(SavedAfter(c.keys), c.text);
    ASSERT_EQ(a.found, c.found);
    if (!c.found) continue;
    EXPECT_DOUBLE_EQ(a.x, c.x);
    EXPECT_DOUBLE_EQ(a.y, c.y);
  }
}

// An arrow has an empty text: among the records that read so, one is the arrow at 11, 2.35.
TEST_F(EditingAnnotations, ArrowFromTheChosenPoint) {
  const std::vector<StoredAnnotation> found =
      FindStoredAnnotations(SavedAfter("C-F2 Right Down Enter"), "");
  int arrows = 0;
  for (const StoredAnnotation& a : found) {
    arrows += a.x == 11 && std::abs(a.y - 2.35) < 1e-12 && a.angle == 0;
  }
  EXPECT_EQ(arrows, 1);
}

// A label cancelled at the cursor or while its text is typed is not kept: the saved graphic
// is the one of a run without it.
TEST_F(EditingAnnotations, CancelledLabelIsNotSaved) {
  const std::string plain = SavedAfter("");
  ASSERT_FALSE(plain.empty());
  EXPECT_TRUE(SavedAfter("F9 Esc") == plain);
  EXPECT_TRUE(SavedAfter("F9 Up Enter \"ab\" Esc") == plain);
  EXPECT_FALSE(SavedAfter("F9 Up Enter \"ab\" Enter") == plain);
}

// F5 takes the label off the screen: the picture is the one from before it was made.
TEST_F(EditingAnnotations, DeletedLabelLeavesThePictureAsBefore) {
  ASSERT_EQ(Run({"framp"}, "shot:before.png F9 " + std::string(ClearPlace) +
                           " Enter \"Pr\" Enter shot:label.png F5 Left Enter shot:after.png")
                .exitCode,
            255);
  EXPECT_FALSE(SameShots("label.png", "before.png"));
  EXPECT_TRUE(SameShots("after.png", "before.png"));
}

// The x title is the first annotation. Moved away with F10, it comes back to its default
// place with Ctrl-F1: the picture and the saved title are those of a run without the move.
TEST_F(EditingAnnotations, ResetAxisTitlesPutsAMovedTitleBack) {
  const std::string keys = "shot:original.png F10 Enter Right Right Up Enter shot:moved.png ";
  const std::string original = SavedAfter("");
  const std::string reset = SavedAfter(keys + "C-F1 shot:reset.png");
  EXPECT_FALSE(SameShots("moved.png", "original.png"));
  EXPECT_TRUE(SameShots("reset.png", "original.png"));
  const StoredAnnotation before = FindStoredAnnotation(original, "Zeit");
  const StoredAnnotation after = FindStoredAnnotation(reset, "Zeit");
  ASSERT_TRUE(before.found);
  ASSERT_TRUE(after.found);
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  const StoredAnnotation moved = FindStoredAnnotation(SavedAfter(keys), "Zeit");
  ASSERT_TRUE(moved.found);
  EXPECT_NE(moved.x, before.x);
}

// While the cursor is positioned its place stands in the top-left corner; the crosshair
// (at column 336) does not cross the text here.
TEST_F(EditingAnnotations, ReadoutShowsTheCursorPosition) {
  ASSERT_EQ(Run({"framp"}, "F9 shot:centre.png Right Up shot:moved.png Esc").exitCode, 255);
  struct Case {
    const char* shot;
    const char* text;
  };
  const Case cases[] = {
      {"centre.png", "x: 1.00000E+0001  y: 2.50000E+0000"},
      {"moved.png", "x: 1.10000E+0001  y: 2.65000E+0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    const Screenshot shot = Shot(c.shot);
    ASSERT_TRUE(shot.Valid());
    const Screenshot expected = TextAlone(0, 8, c.text);
    EXPECT_TRUE(SameRegion(shot, expected, 0, 0, 34 * 8 + 8, 10));
  }
}

}  // namespace
}  // namespace editing_e2e
