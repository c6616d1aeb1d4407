// Byte-exact tests of the HPGL plot device: header and margins, the command of every plot
// operation, shrinking, the number format, inactive plots and write failures.
#include "kurvomat/output/plot_device.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <string>

#include "kurvomat/output/hpgl_test_helpers.h"
#include "kurvomat/output/plot_file.h"
#include "platform/files.h"
#include "platform/files_test_hooks.h"
#include "support/test_support.h"

namespace kurvomat {
namespace {

using testing::CaptureCommands;
using testing::CapturePlot;
using testing::PlotSetup;

// Checks the plot device by calling its free functions and comparing the bytes they produce with
// literal strings. The device keeps one open plot with its scaling and pen position between calls,
// so drawing calls count only between PlotBegin and PlotEnd, and several tests follow that state
// from one plot to the next. CapturePlot yields a whole file, from this header to the closing SP0,
// whereas CaptureCommands yields just the commands in between. Shrink and height settings do not
// alter the header in the whole-file comparisons, which is why one constant serves them all.
const std::string Header = "IN;IP2603,2321,8603,5921;SC;SP1;VS50;PA;";

// The plot of a framed spectrum (0,0) (5,1) (10,0.5) on 0..10 x 0..1 without ticks, labels or
// legend, issued operation by operation as a drawing pass does.
TEST(PlotDeviceTest, FramedSpectrumPassGivesItsExactFile) {
  const std::string file = CapturePlot([] {
    PlotPen(1);
    PlotLine(0, 0, 10, 0);
    // A pen that is already selected is written again: the six calls must appear as six SP2
    // commands, so dropping repeats in the device would break the exact file.
    for (int tick = 0; tick < 6; ++tick) PlotPen(2);
    PlotPen(1);
    PlotLine(0, 0, 0, 1);
    for (int tick = 0; tick < 3; ++tick) PlotPen(2);
    PlotClipToArea();
    PlotPen(4);
    PlotMoveTo(0, 0);
    PlotLineType(-1);
    PlotDrawTo(5, 1);
    // Halfway up the 2772 units of the plot area: 2321 + 1386 = 3707. The x value 10 lands on the
    // right edge, 8603.
    PlotDrawTo(10, 0.5);
    PlotLineType(-1);
    PlotLineType(-1);
  });
  EXPECT_EQ(file, Header +
                      "SP1;PU,PA2603,2321,PD8603,2321;"
                      "SP2;SP2;SP2;SP2;SP2;SP2;"
                      "SP1;PU,PA2603,2321,PD2603,5093;"
                      "SP2;SP2;SP2;"
                      "IW2603,2321,8603,5093;SP4;PU,PA2603,2321;LT;"
                      "PD,PA5603,5093;PD,PA8603,3707;LT;LT;"
                      "SP0;");
}

TEST(PlotDeviceTest, BeginSetsAreaAndReturnsTickLength) {
  testing_support::TempDir dir;
  EXPECT_EQ(PlotBegin(0, 0, 10, 1, 1.0, 77, dir.File("a.plt")), 83);
  EXPECT_TRUE(PlotActive());
  EXPECT_EQ(P1(), (PlotPoint{2603, 2321}));
  // The IP rectangle in the header is 3600 units high and 77 acts as a percentage of it: 3600 *
  // 0.77 = 2772 and 2321 + 2772 = 5093. The width stays 8603 - 2603 = 6000.
  EXPECT_EQ(P2(), (PlotPoint{8603, 5093}));
  PlotEnd();
  EXPECT_FALSE(PlotActive());
}

TEST(PlotDeviceTest, CommandsOfEachOperation) {
  struct Row {
    const char* what;
    std::function<void()> draw;
    std::string bytes;
  };
  const Row rows[] = {
      {"pen", [] { PlotPen(4); }, "SP4;"},
      {"pen low byte", [] { PlotPen(0x104); }, "SP4;"},
      {"pen unsigned", [] { PlotPen(-1); }, "SP255;"},
      {"line type -1", [] { PlotLineType(-1); }, "LT;"},
      {"line type 0", [] { PlotLineType(0); }, "LT0;"},
      {"line type 4", [] { PlotLineType(4); }, "LT4;"},
      {"line type 6", [] { PlotLineType(6); }, "LT6;"},
      {"line type 7", [] { PlotLineType(7); }, "LT;"},
      {"move abs", [] { PlotMoveAbs(100, -200); }, "PU,PA100,-200;"},
      {"draw abs", [] { PlotDrawAbs(0, 7); }, "PD,PA0,7;"},
      {"relative moves are absolute",
       [] {
         PlotMoveAbs(100, 200);
         // Relative steps are added to the remembered position before writing: 100 + 5 and 200 -
         // 10 give 105,190, and the next step of -105 leads back to x = 0.
         PlotDrawRel(5, -10);
         PlotMoveRel(-105, 0);
       },
       "PU,PA100,200;PD,PA105,190;PU,PA0,190;"},
      {"segment", [] { PlotSegment(1, 2, 3, 4); }, "PU,PA1,2,PD3,4;"},
      {"segment moves the pen",
       [] {
         PlotSegment(1, 2, 3, 4);
         // Starts from the segment's end (3,4), so the result is 4,5; a segment that left the
         // position untouched would show here.
         PlotDrawRel(1, 1);
       },
       "PU,PA1,2,PD3,4;PD,PA4,5;"},
      {"line in axis units", [] { PlotLine(10, 1, 5, 0.5); }, "PU,PA8603,5093,PD5603,3707;"},
      {"clip to area", [] { PlotClipToArea(); }, "IW2603,2321,8603,5093;"},
      {"clip off", [] { PlotClipOff(); }, "IW;"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(CaptureCommands(row.draw), row.bytes);
  }
}

TEST(PlotDeviceTest, ShrinkHalvesDrawingButNotHeader) {
  const std::string file = CapturePlot(
      [] {
        PlotClipToArea();
        PlotMoveTo(0, 0);
        PlotDrawTo(10, 1);
        // Halved, these become 3.5, 4.5, -0.5 and -12.5, so one call covers rounding to the even
        // neighbour upward, downward, and on both sides of zero.
        PlotSegment(7, 9, -1, -25);
      },
      PlotSetup{.shrink = 0.5});
  // 2603 / 2 = 1301.5 and 4301.5 go up to the even neighbour, 1160.5 and 2546.5 down.
  EXPECT_EQ(file, Header +
                      "IW1302,1160,4302,2546;PU,PA1302,1160;PD,PA4302,2546;"
                      "PU,PA4,4,PD0,-12;SP0;");
}

TEST(PlotDeviceTest, LargeHeightToWidthStretchesScalingOnly) {
  const std::string file = CapturePlot(
      [] {
        PlotClipToArea();
        PlotMoveTo(10, 1);
      },
      PlotSetup{.heightToWidth = 200});
  // 200 percent of 3600 is 7200, and 2321 + 7200 = 9521. The area thus reaches above the 5921 in
  // the header, which stays as it is.
  EXPECT_EQ(file, Header + "IW2603,2321,8603,9521;PU,PA8603,9521;SP0;");
}

TEST(PlotDeviceTest, NumberFormatRoundsHalvesToEven) {
  struct Row {
    double value;
    const char* text;
  };
  const Row rows[] = {
      {3.5, "4"},
      {4.5, "4"},
      {-0.5, "0"},
      {-12.5, "-12"},
      {2603.5, "2604"},
      {2602.5, "2602"},
      {0.49999999999999994, "0"},
      {-7.0, "-7"},
      {1e300, "2147483647"},
      {-1e300, "-2147483648"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    char buffer[16];
    const std::size_t n = FormatPlotNumber(row.value, buffer);
    // The buffer is read by the returned length, so the formatter need not end the text with a
    // null character.
    EXPECT_EQ(std::string(buffer, n), row.text);
  }
}

TEST(PlotDeviceTest, UnitsOfDegenerateRangeStayFinite) {
  // XMin = XMax gives an infinite scale; the pen position must still be a number.
  const std::string commands = CaptureCommands([] { PlotMoveTo(1, 0.5); },
                                               PlotSetup{.xMin = 1, .xMax = 1});
  // The offset from XMin is 0, and 0 times an infinite scale is NaN, which is written as 0. The y
  // axis is unaffected and gives 3707 for 0.5.
  EXPECT_EQ(commands, "PU,PA0,3707;");
}

TEST(PlotDeviceTest, NothingIsWrittenWhileInactive) {
  // Guards against a plot left open by an earlier test, since the device state is shared by the
  // whole program.
  ASSERT_FALSE(PlotActive());
  testing_support::TempDir dir;
  PlotBegin(0, 0, 10, 1, 1.0, 77, "");
  EXPECT_FALSE(PlotActive());
  PlotPen(1);
  PlotMoveTo(1, 1);
  PlotClipOff();
  PlotEnd();  // nothing to finish
  EXPECT_FALSE(PlotActive());
}

TEST(PlotDeviceTest, TwoPlotsInOneRunAreEachComplete) {
  testing_support::TempDir dir;
  PlotBegin(0, 0, 10, 1, 1.0, 77, dir.File("one.plt"));
  PlotPen(1);
  PlotEnd();
  PlotPen(2);  // between the plots: reaches neither file
  PlotDrawAbs(5, 5);
  // The shrink of 0.5 differs from the first plot, yet the second file must start with the same
  // header and hold nothing of the two commands issued in between.
  PlotBegin(0, 0, 10, 1, 0.5, 77, dir.File("two.plt"));
  PlotPen(3);
  PlotEnd();
  EXPECT_EQ(testing_support::ReadFileBytes(dir.File("one.plt")), Header + "SP1;SP0;");
  EXPECT_EQ(testing_support::ReadFileBytes(dir.File("two.plt")), Header + "SP3;SP0;");
}

TEST(PlotDeviceTest, BeginWhileOpenFinishesEarlierPlot) {
  testing_support::TempDir dir;
  PlotBegin(0, 0, 10, 1, 1.0, 77, dir.File("one.plt"));
  PlotPen(1);
  // No PlotEnd comes before this call, so it must close the first plot itself; the SP0 at the end
  // of one.plt proves that it was finished and not just dropped.
  PlotBegin(0, 0, 10, 1, 1.0, 77, dir.File("two.plt"));
  PlotEnd();
  EXPECT_EQ(testing_support::ReadFileBytes(dir.File("one.plt")), Header + "SP1;SP0;");
  EXPECT_EQ(testing_support::ReadFileBytes(dir.File("two.plt")), Header + "SP0;");
}

TEST(PlotDeviceTest, LongPlotIsWrittenWhole) {
  std::string expected;
  const std::string commands = CaptureCommands([&] {
    // Produces more than 3 MB of commands, so any buffering on the way to the file has to pass on
    // its contents many times without losing or repeating a byte.
    for (int i = 0; i < 200000; ++i) {
      PlotDrawAbs(i, -i);
      expected += "PD,PA" + std::to_string(i) + "," + std::to_string(-i) + ";";
    }
  });
  EXPECT_EQ(commands, expected);
}

using PlotDeviceDeathTest = ::testing::Test;

TEST(PlotDeviceDeathTest, WriteFailureEndsWithRunErrorAndKeepsOldFile) {
  // The threadsafe style runs the test again in a fresh process for the statement that must exit,
  // so the write fault set there does not reach the tests that follow.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing_support::TempDir dir;
  const std::string name = dir.File("plot.plt");
  testing_support::WriteFileBytes(name, "old plot");
  EXPECT_EXIT(
      {
        platform::SetWriteFaultAfter(10, ENOSPC);
        PlotBegin(0, 0, 10, 1, 1.0, 77, name);
        for (int i = 0; i < 100; ++i) PlotDrawAbs(i, i);
        PlotEnd();
      },
      ::testing::ExitedWithCode(101), "Laufzeitfehler 101: ");
  EXPECT_EQ(testing_support::ReadFileBytes(name), "old plot");
}

TEST(PlotDeviceDeathTest, CreateFailureEndsWithRunError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing_support::TempDir dir;
  // The directory "missing" is not created in this test, so opening the file fails in PlotBegin,
  // before any drawing.
  const std::string name = dir.File("missing/plot.plt");
  EXPECT_EXIT(PlotBegin(0, 0, 10, 1, 1.0, 77, name), ::testing::ExitedWithCode(3),
              "Laufzeitfehler 3: ");
}

}  // namespace
}  // namespace kurvomat
