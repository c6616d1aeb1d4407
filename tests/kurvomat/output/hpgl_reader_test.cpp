// The HPGL reader: the commands of other programs' plot files (lists of pairs, relative moves,
// scaling, scaling points, windows, pattern lengths, labels), and what it does with unknown
// commands and damaged files.
#include "kurvomat/output/hpgl_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kurvomat {
namespace {

using Line = std::vector<PlotPoint>;

// The pen-down runs of a picture as point lists.
std::vector<Line> Lines(const PlotPicture& picture) {
  std::vector<Line> lines;
  for (const PlotStroke& s : picture.strokes) {
    // A stroke is only a start index and a count into the point list shared by the whole picture,
    // so its points are copied out to compare them as a line of their own.
    lines.emplace_back(picture.points.begin() + s.first, picture.points.begin() + s.first + s.count);
  }
  return lines;
}

TEST(HpglReaderTest, CoordinateCommandsGiveThePlottersLines) {
  struct Case {
    const char* name;
    const char* hpgl;
    std::vector<Line> lines;
  };
  // In the scaling case 5,0.5 lies halfway on both axes: x = 1000 + 1000 / 2 = 1500, y = 1000 +
  // 2000 / 2 = 2000. The relative -1 after it is also in user units, a tenth of 1000, and so ends
  // at 1400. In the case cut at the reach, the way back starts a new line at 32767, because the
  // pen was beyond it in between.
  const Case cases[] = {
      {"our own commands", "IN;SP1;PU,PA10,20;PD,PA30,40;PD,PA50,20;PU,PA0,0,PD5,5;SP0;",
       {{{10, 20}, {30, 40}, {50, 20}}, {{0, 0}, {5, 5}}}},
      {"lists of pairs, spaces, lower case, no terminators",
       "in;sp1;pu 10 20;pd 30,40 50,20 pu0,0pd5,5;", {{{10, 20}, {30, 40}, {50, 20}}, {{0, 0}, {5, 5}}}},
      {"relative moves", "IN;SP1;PA100,100;PR;PD10,0,0,10,-10,0;", {{{100, 100}, {110, 100}, {110, 110}, {100, 110}}}},
      {"decimals round half to even", "IN;SP1;PU2.5,3.5;PD-2.5,4.49;", {{{2, 4}, {-2, 4}}}},
      {"pen down without moving is a dot", "IN;SP1;PU7,8;PD;PU;", {{{7, 8}}}},
      {"pen 0 draws nothing", "IN;SP0;PU0,0;PD100,100;", {}},
      // User units 0..10 x 0..1 onto the scaling points 1000,1000 .. 2000,3000.
      {"scaling", "IN;IP1000,1000,2000,3000;SC0,10,0,1;SP1;PU0,0;PD10,1,5,0.5;PR;PD-1,0;",
       {{{1000, 1000}, {2000, 3000}, {1500, 2000}, {1400, 2000}}}},
      {"IP with P1 only moves P2 along", "IN;IP0,0,100,100;IP50,50;SC0,1,0,1;SP1;PU0,0;PD1,1;",
       {{{50, 50}, {150, 150}}}},
      {"SC without parameters ends the scaling", "IN;SC0,1,0,1;SC;SP1;PU0,0;PD1,1;", {{{0, 0}, {1, 1}}}},
      {"a line leaving the plotter's reach is cut at it", "IN;SP1;PU0,0;PD65534,0;PD0,0;",
       {{{0, 0}, {32767, 0}}, {{32767, 0}, {0, 0}}}},
      {"device control sequences are passed over", "\x1b.(;\x1b.I81;;17:IN;SP1;PU0,0;PD1,1;\x1b.)",
       {{{0, 0}, {1, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HpglReading r = ReadHpgl(c.hpgl);
    // No case here may pass by skipping: a command the reader did not know or could not read would
    // show up in one of these two reports.
    EXPECT_EQ(r.damage, "");
    EXPECT_TRUE(r.unknown.empty());
    EXPECT_EQ(Lines(r.picture), c.lines);
  }
}

TEST(HpglReaderTest, PensLineTypesAndWindowsMakeTheStylesOfTheLines) {
  // The default pattern is 4 % of the scaling points' diagonal, here 5000 units.
  const HpglReading r = ReadHpgl(
      "IN;IP0,0,3000,4000;SP2;LT3;PU0,0;PD10,0;LT2,10;PD20,0;IW0,0,15,15;SP3;LT;PD30,0;"
      "IW;LT2;PD40,0;");
  // The loop below indexes four strokes, so a wrong count has to stop the test here. Each change
  // of pen, line type or window starts a new stroke although the pen stays down.
  ASSERT_EQ(r.damage, "");
  ASSERT_EQ(r.picture.strokes.size(), 4u);
  struct Want {
    int pen;
    int lineType;
    double patternLength;
    bool window;
  };
  // 4 % of 5000 is 200, and LT2,10 makes it 10 %, 500. The last LT2 names no length and still gets
  // 500: the solid line in between does not reset it. IW without parameters takes the window away
  // again.
  const Want wants[] = {{2, 3, 200, false}, {2, 2, 500, false}, {3, SolidLine, 0, true},
                        {3, 2, 500, false}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Strokes refer to their style by index into the picture's style list.
    const StrokeStyle& s = r.picture.styles[r.picture.strokes[i].style];
    EXPECT_EQ(s.pen, wants[i].pen);
    EXPECT_EQ(s.lineType, wants[i].lineType);
    EXPECT_DOUBLE_EQ(s.patternLength, wants[i].patternLength);
    EXPECT_EQ(s.window.has_value(), wants[i].window);
  }
  EXPECT_EQ(r.picture.styles[r.picture.strokes[2].style].window, (PlotRect{0, 0, 15, 15}));
}

// The ink of a label: its strokes' extent.
PlotRect Extent(const PlotPicture& picture) {
  // The rectangle starts inside out, so the first point sets all four sides. A picture without
  // points gives it back that way.
  PlotRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const PlotPoint p : picture.points) {
    r.x1 = std::min(r.x1, p.x);
    r.y1 = std::min(r.y1, p.y);
    r.x2 = std::max(r.x2, p.x);
    r.y2 = std::max(r.y2, p.y);
  }
  return r;
}

TEST(HpglReaderTest, LabelsAreDrawnWithTheStrokeFontAtTheirSizeAndDirection) {
  const HpglReading plain = ReadHpgl("IN;SP1;PA1000,1000;LBHallo\x03;");
  ASSERT_EQ(plain.damage, "");
  const PlotRect ink = Extent(plain.picture);
  // Capitals 0.269 cm (108 units) high from the baseline, the text to the right of the pen.
  EXPECT_NEAR(ink.y2 - 1000, 108, 3);
  EXPECT_GE(ink.x1, 1000);
  EXPECT_GT(ink.x2 - ink.x1, 300);
  // The pen ends behind the text: the dot of a PD after it stands there.
  const PlotPoint end = ReadHpgl("IN;SP1;PA1000,1000;LBHallo\x03;PD;").picture.points.back();
  EXPECT_GT(end.x, ink.x2 - 20);
  // The pen must be back on the baseline, whatever height the last letter ended at.
  EXPECT_EQ(end.y, 1000);

  // Both sizes are double the default, 0.538 being twice 0.269. Only distances from the pen
  // position 1000 double, so it is subtracted first; the tolerances allow for rounding that is
  // doubled too.
  const PlotRect twice = Extent(ReadHpgl("IN;SP1;SI0.374,0.538;PA1000,1000;LBHallo\x03").picture);
  EXPECT_NEAR(twice.y2 - 1000, 2 * (ink.y2 - 1000), 4);
  EXPECT_NEAR(twice.x2 - 1000, 2 * (ink.x2 - 1000), 8);

  // Direction 0,1 turns the text a quarter, so width and height of the ink change places.
  const PlotRect upward = Extent(ReadHpgl("IN;SP1;DI0,1;PA1000,1000;LBHallo\x03").picture);
  EXPECT_NEAR(upward.x2 - upward.x1, ink.y2 - ink.y1, 4);
  EXPECT_NEAR(upward.y2 - upward.y1, ink.x2 - ink.x1, 4);

  // After DT# the label ends at "#" instead of the byte 0x03, and neither the terminator nor the
  // change may alter the ink.
  const HpglReading terminated = ReadHpgl("IN;SP1;DT#;PA1000,1000;LBHallo#;");
  EXPECT_EQ(terminated.damage, "");
  EXPECT_EQ(Extent(terminated.picture), ink);
}

TEST(HpglReaderTest, UnknownCommandsAreSkippedAndNamed) {
  const HpglReading r = ReadHpgl("IN;SP1;PU0,0;XY12,3;PD400,0;CI50;PU;SP0;");
  EXPECT_EQ(r.damage, "");
  ASSERT_EQ(r.unknown.size(), 2u);
  EXPECT_EQ(r.unknown[0].command, "XY");
  // Offsets count from 0 and point to the first letter of the command: 3 + 4 + 6 bytes stand
  // before XY.
  EXPECT_EQ(r.unknown[0].offset, 13u);
  EXPECT_EQ(r.unknown[1].command, "CI");
  EXPECT_EQ(r.unknown[1].offset, 28u);
  // The parameters of skipped commands must not move the pen or break the line, so one straight
  // stroke remains.
  EXPECT_EQ(Lines(r.picture), (std::vector<Line>{{{0, 0}, {400, 0}}}));
}

TEST(HpglReaderTest, DamageIsReportedWithItsPositionAndTheRestIsDrawn) {
  struct Case {
    const char* name;
    std::string hpgl;
    const char* damage;  // the start of the report
    std::vector<Line> lines;
  };
  // The first three files stop after the line, the last three are damaged before it; the same line
  // is expected of all, so reading must go on behind the damage with the pen still at 0,0. A cut
  // PD100,1 is not drawn, as its number may have had more digits. The position is mostly that of
  // the command, but for a bad parameter it is that of the wrong character: the x in PD1x0 is byte
  // 16.
  const Case cases[] = {
      {"cut inside a number", "IN;SP1;PU0,0;PD100,0;PD100,1", "beschädigt bei Byte 21: Datei endet mitten im Befehl PD",
       {{{0, 0}, {100, 0}}}},
      {"cut inside a label", "IN;SP1;PU0,0;PD100,0;LBHal", "beschädigt bei Byte 21: Datei endet mitten im Befehl LB",
       {{{0, 0}, {100, 0}}}},
      {"cut after a mnemonic letter", "IN;SP1;PU0,0;PD100,0;P", "beschädigt bei Byte 21: Datei endet mitten in einem Befehl",
       {{{0, 0}, {100, 0}}}},
      {"bytes that are no HPGL", std::string("IN;SP1;PU0,0;\x01\xff;PD100,0;", 24), "beschädigt bei Byte 13: Zeichen 0x01",
       {{{0, 0}, {100, 0}}}},
      {"a parameter that is no number", "IN;SP1;PU0,0;PD1x0,0;PD100,0;", "beschädigt bei Byte 16: Parameter von PD",
       {{{0, 0}, {100, 0}}}},
      {"half a pair", "IN;SP1;PU0,0;PD5;PD100,0;", "beschädigt bei Byte 13: falsche Zahl von Parametern für PD",
       {{{0, 0}, {100, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HpglReading r = ReadHpgl(c.hpgl);
    // Searching backwards from position 0 can match only there, so this tests the beginning of the
    // report and leaves its further wording free.
    EXPECT_EQ(r.damage.rfind(c.damage, 0), 0u) << r.damage;
    EXPECT_EQ(Lines(r.picture), c.lines);
  }
  // A command the file ends in is complete after a line end.
  EXPECT_EQ(ReadHpgl("IN;SP1;PU0,0;PD100,0\n").damage, "");
}

}  // namespace
}  // namespace kurvomat
