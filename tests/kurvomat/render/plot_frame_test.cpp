// Tests of the plot frame: the plot files of whole drawing passes, the proportions, axes and
// ticks on both devices, the axis titles kept in the annotation list, and the legend.
#include "kurvomat/render/plot_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/annotation_list.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/render/render_test_helpers.h"
#include "platform/graphics.h"

namespace kurvomat {
namespace {

using render_testing::Commands;
using render_testing::Pixel;
using render_testing::BuildWorkedExample;
using render_testing::Scene;

constexpr int FrameColour = 14;

// Everything a pass writes before the annotations: frame, axes and the spectrum. The
// annotations begin with the first lifting of the input window, "IW;".
std::string BeforeAnnotations(const std::string& file) { return file.substr(0, file.find("IW;")); }

TEST(PlotFrameTest, PassesWriteThePlotFilesDerivedByHand) {
  struct Case {
    const char* name;
    double shrink;
    int heightToWidth;
    bool frameTopRight;
    const char* expected;
  };
  const Case cases[] = {
      {"defaults", 1.0, 77, false,
       "IN;IP2603,2321,8603,5921;SC;SP1;VS50;PA;"
       "SP1;PU,PA2603,2321,PD8603,2321;"
       "SP2;SP2;SP2;SP2;SP2;SP2;"
       "SP1;PU,PA2603,2321,PD2603,5093;"
       "SP2;SP2;SP2;"
       "IW2603,2321,8603,5093;SP4;PU,PA2603,2321;LT;"
       "PD,PA5603,5093;PD,PA8603,3707;LT;LT;"},
      // Every coordinate halved (halves to even), the header's scaling points kept.
      {"shrink 0.5", 0.5, 77, false,
       "IN;IP2603,2321,8603,5921;SC;SP1;VS50;PA;"
       "SP1;PU,PA1302,1160,PD4302,1160;"
       "SP2;SP2;SP2;SP2;SP2;SP2;"
       "SP1;PU,PA1302,1160,PD1302,2546;"
       "SP2;SP2;SP2;"
       "IW1302,1160,4302,2546;SP4;PU,PA1302,1160;LT;"
       "PD,PA2802,2546;PD,PA4302,1854;LT;LT;"},
      // The plot is twice as high as wide: P2.y = 2321 + 7200, beyond the header's.
      {"height to width 200", 1.0, 200, false,
       "IN;IP2603,2321,8603,5921;SC;SP1;VS50;PA;"
       "SP1;PU,PA2603,2321,PD8603,2321;"
       "SP2;SP2;SP2;SP2;SP2;SP2;"
       "SP1;PU,PA2603,2321,PD2603,9521;"
       "SP2;SP2;SP2;"
       "IW2603,2321,8603,9521;SP4;PU,PA2603,2321;LT;"
       "PD,PA5603,9521;PD,PA8603,5921;LT;LT;"},
      {"frame top right", 1.0, 77, true,
       "IN;IP2603,2321,8603,5921;SC;SP1;VS50;PA;"
       "SP1;PU,PA2603,5093,PD8603,5093;PU,PA8603,5093,PD8603,2321;"
       "SP1;PU,PA2603,2321,PD8603,2321;"
       "SP2;SP2;SP2;SP2;SP2;SP2;"
       "SP1;PU,PA2603,2321,PD2603,5093;"
       "SP2;SP2;SP2;"
       "IW2603,2321,8603,5093;SP4;PU,PA2603,2321;LT;"
       "PD,PA5603,5093;PD,PA8603,3707;LT;LT;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    BuildWorkedExample(scene);
    scene.Params().ShrinkFactor = c.shrink;
    scene.Params().HeightToWidth = c.heightToWidth;
    scene.Params().FrameTopRight = c.frameTopRight;
    const std::string file = scene.Pass(true);
    EXPECT_EQ(BeforeAnnotations(file), c.expected);
  }
}

// Library units of a text in font 1 at size n/10.
int LibraryWidth(const char* text, int n) {
  platform::SetTextStyle(1, 0, 0);
  platform::SetUserCharSize(n, 10, n, 10);
  return platform::TextWidth(text);
}
int LibraryHeight(int n) {
  platform::SetTextStyle(1, 0, 0);
  platform::SetUserCharSize(n, 10, n, 10);
  return platform::TextHeight("E");
}

// The whole plot file of the example pass. After the spectrum come the two axis titles
// (empty labels): each lifts the input window, goes to its anchor, takes the label pen and
// writes its empty text (whose justification is a move by nothing). The x title is centred
// under the middle of the axis, three character heights of the tick labels' size below it;
// the y title stands at half height (row 129 of 259), two character widths of its own size
// left of the point 1.5 unitX (12 pixels) left of the axis. One character is 1.5 % of the
// plot's 480 pixels for an "A" at size 1.
TEST(PlotFrameTest, ExamplePassWritesTheWholePlotFile) {
  Scene scene;
  BuildWorkedExample(scene);
  const std::string file = scene.Pass(true);
  const double p = 0.015 * 480 / LibraryWidth("A", 10);
  const double titleRow = 259 + std::nearbyint(p * 3 * LibraryHeight(12));
  const double titleColumn = -12 + std::nearbyint(p * -2 * LibraryWidth("E", 12));
  const std::string xTitleY =
      std::to_string(static_cast<int>(std::nearbyint(2321 + (259 - titleRow) / 259 * 2772)));
  const std::string yTitleX =
      std::to_string(static_cast<int>(std::nearbyint(2603 + titleColumn / 480 * 6000)));
  EXPECT_EQ(file,
            "IN;IP2603,2321,8603,5921;SC;SP1;VS50;PA;"
            "SP1;PU,PA2603,2321,PD8603,2321;"
            "SP2;SP2;SP2;SP2;SP2;SP2;"
            "SP1;PU,PA2603,2321,PD2603,5093;"
            "SP2;SP2;SP2;"
            "IW2603,2321,8603,5093;SP4;PU,PA2603,2321;LT;"
            "PD,PA5603,5093;PD,PA8603,3707;LT;LT;"
            "IW;PU,PA5603," + xTitleY + ";SP3;PU,PA5603," + xTitleY + ";"
            "IW;PU,PA" + yTitleX + ",3712;SP3;PU,PA" + yTitleX + ",3712;"
            "SP0;");
  EXPECT_LT(std::stoi(xTitleY), 2321);
  EXPECT_LT(std::stoi(yTitleX), 2603);
}

TEST(PlotFrameTest, ProportionsCutTheOfferedAreaKeepingTheLowerLeftCorner) {
  struct Case {
    int heightToWidth;
    bool frameTopRight;
    PlotArea expected;
  };
  // The 640 x 350 screen offers 96..576 x 35..280.
  const Case cases[] = {
      {77, false, {96, 91, 576, 280}},
      {200, false, {96, 35, 336, 280}},
      {100, true, {96, 35, 576, 280}},
      {50, true, {96, 158, 576, 280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heightToWidth);
    Scene scene("ega");
    scene.Params().XMin = 0;
    scene.Params().XMax = 1;
    scene.Params().YMin = 0;
    scene.Params().YMax = 1;
    scene.Params().HeightToWidth = c.heightToWidth;
    scene.Params().FrameTopRight = c.frameTopRight;
    scene.DrawFrame();  // no tick steps: axes only
    const PlotArea& a = ThePlotArea();
    EXPECT_EQ(a.left, c.expected.left);
    EXPECT_EQ(a.top, c.expected.top);
    EXPECT_EQ(a.right, c.expected.right);
    EXPECT_EQ(a.bottom, c.expected.bottom);
    const int midX = (a.left + a.right) / 2;
    const int midY = (a.top + a.bottom) / 2;
    // Thick axes: three pixels across, on the bottom row and the left column.
    for (int d = -1; d <= 1; ++d) {
      EXPECT_EQ(Pixel(midX, a.bottom + d), FrameColour) << d;
      EXPECT_EQ(Pixel(a.left + d, midY), FrameColour) << d;
    }
    EXPECT_EQ(Pixel(midX, a.bottom - 2), 0);
    EXPECT_EQ(Pixel(a.left + 2, midY), 0);
    const int topRight = c.frameTopRight ? FrameColour : 0;
    EXPECT_EQ(Pixel(midX, a.top), topRight);
    EXPECT_EQ(Pixel(a.right, midY), topRight);
  }
}

// Ticks: outside, inside or across the axis, a major tick unitY long (h / 60) and a minor tick
// half as long, on the screen; on the plotter 83 and 41 units from the axis.
TEST(PlotFrameTest, TickModesPlaceTicksOutsideInsideOrAcross) {
  struct Case {
    int mode;
    bool outside;
    bool inside;
  };
  const Case cases[] = {{1, true, false}, {2, false, true}, {3, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Scene scene;  // 640 x 480: the plot is 96..576 x 125..384, 480 x 259, unitY 4
    DisplayParams& p = scene.Params();
    BuildWorkedExample(scene);
    p.XTickMode = c.mode;
    p.YTickMode = c.mode;
    p.XMinorTicks = 1;
    p.YMinorTicks = 1;
    const std::string file = scene.Pass(true);
    const PlotArea& a = ThePlotArea();
    ASSERT_EQ(a.top, 125);
    ASSERT_EQ(a.bottom, 384);

    // x: major ticks at 0, 2, .. 10 (every 96 pixels), minor ticks between them; the one
    // at 0 lies on the y axis.
    for (int v = 1; v <= 10; ++v) {
      SCOPED_TRACE(v);
      const int sx = a.left + 48 * v;
      const int length = v % 2 == 0 ? 4 : 2;
      EXPECT_EQ(Pixel(sx, a.bottom + length), c.outside ? FrameColour : 0);
      EXPECT_EQ(Pixel(sx, a.bottom + length + 1), 0);
      EXPECT_EQ(Pixel(sx, a.bottom - length), c.inside ? FrameColour : 0);
      EXPECT_EQ(Pixel(sx, a.bottom - length - 1), 0);
    }
    // y: major ticks at 0, 0.5, 1 (rows 259, 129, 0 of the plot), minor at 0.25 and 0.75.
    const int rows[] = {259, 194, 129, 65, 0};
    for (int k = 1; k < 5; ++k) {
      SCOPED_TRACE(k);
      const int sy = a.top + rows[k];
      const int length = k % 2 == 0 ? 4 : 2;
      EXPECT_EQ(Pixel(a.left - length, sy), c.outside ? FrameColour : 0);
      EXPECT_EQ(Pixel(a.left - length - 1, sy), 0);
      EXPECT_EQ(Pixel(a.left + length, sy), c.inside ? FrameColour : 0);
      EXPECT_EQ(Pixel(a.left + length + 1, sy), 0);
    }

    // The plotter's x ticks, in the order drawn: each from the axis, outside then inside.
    std::vector<std::pair<int, int>> expected;
    for (int v = 0; v <= 10; ++v) {
      const int length = v % 2 == 0 ? 83 : 41;
      if (c.outside) expected.emplace_back(2603 + 600 * v, 2321 - length);
      if (c.inside) expected.emplace_back(2603 + 600 * v, 2321 + length);
    }
    std::vector<std::pair<int, int>> ticks;
    const std::regex tick("PU,PA(\\d+),2321;PD,PA\\1,(\\d+);");
    for (auto it = std::sregex_iterator(file.begin(), file.end(), tick);
         it != std::sregex_iterator(); ++it) {
      ticks.emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]));
    }
    EXPECT_EQ(ticks, expected);
  }
}

// Tick label texts of a second plot in the same run are unchanged by a rotated annotation
// drawn in between (the frame sets both text directions itself).
TEST(PlotFrameTest, SecondPlotAfterAVerticalLabelHasTheSameTickLabels) {
  Scene scene;
  BuildWorkedExample(scene);
  scene.Params().XTickMode = 1;
  scene.Params().YTickMode = 1;
  const std::string first = scene.Pass(true);
  TheAnnotationList().Append(std::make_unique<TextLabel>(5.0, 0.5, std::numbers::pi / 2, 0, 0,
                                                         "senkrecht"));
  const std::string second = scene.Pass(true);
  EXPECT_EQ(BeforeAnnotations(second), BeforeAnnotations(first));
}

Annotation* Find(const std::type_info& type) {
  return FindAnnotation(TheAnnotationList(), type)
             ? static_cast<Annotation*>(TheAnnotationList().Current())
             : nullptr;
}

TEST(PlotFrameTest, TitlesAreMadeOnceAndThenOnlyTheirTextsFollowTheLabels) {
  Scene scene;
  BuildWorkedExample(scene);
  DisplayParams& p = scene.Params();
  p.XLabel = "Masse [$kg]";
  p.YLabel = "Rate [&/s]";
  p.XExponent = 3;
  p.YExponent = 3;
  scene.DrawFrame();
  ASSERT_EQ(TheAnnotationList().Count(), 2u);
  Annotation* x = Find(typeid(XAxisTitle));
  Annotation* y = Find(typeid(YAxisTitle));
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(x->text, "Masse [10^3^kg]");
  EXPECT_EQ(y->text, "Rate [10^-3^/s]");
  EXPECT_DOUBLE_EQ(x->x, 5.0);  // centred under the axis
  EXPECT_LT(x->y, 0.0);         // below it
  EXPECT_EQ(x->angle, 0.0);
  EXPECT_EQ(y->angle, std::numbers::pi / 2);
  EXPECT_LT(y->x, 0.0);  // left of the y axis
  EXPECT_EQ(x->hJustify, 1);
  EXPECT_EQ(x->vJustify, 0);
  EXPECT_EQ(y->hJustify, 1);
  EXPECT_EQ(y->vJustify, 0);

  // The user moved the x title; the next pass keeps its place and renews the texts.
  x->x = 2.0;
  x->y = 0.7;
  p.XExponent = 0;
  p.YLabel = "Strom";
  scene.DrawFrame();
  EXPECT_EQ(TheAnnotationList().Count(), 2u);
  EXPECT_EQ(x->text, "Masse [kg]");
  EXPECT_EQ(x->x, 2.0);
  EXPECT_EQ(x->y, 0.7);
  EXPECT_EQ(y->text, "Strom");
}

// Without tick labels the x title moves up from four to three character heights below the
// axis (the heights of the tick labels' size).
TEST(PlotFrameTest, XTitleMovesUpWithoutTickLabels) {
  double rows[2] = {};
  for (int mode : {0, 1}) {
    Scene scene;
    BuildWorkedExample(scene);
    scene.Params().XTickMode = mode;
    scene.DrawFrame();
    Annotation* x = Find(typeid(XAxisTitle));
    ASSERT_NE(x, nullptr);
    rows[mode] = ScreenY(AxisY(x->y)) - ThePlotArea().Height();
  }
  EXPECT_GT(rows[0], 0);
  EXPECT_NEAR(rows[1] / rows[0], 4.0 / 3.0, 0.05);
}

// Old-style titles are removed one per axis and pass; removing one (which erases it from the
// screen) disturbs neither the tick labels drawn after it nor the place of the new y title.
TEST(PlotFrameTest, ObsoleteTitlesGoOnePerPassWithoutDisturbingTheFrame) {
  std::vector<std::uint8_t> plain;
  double plainX = 0, plainY = 0;
  {
    Scene scene;
    BuildWorkedExample(scene);
    scene.Params().YTickMode = 1;
    scene.DrawFrame();
    plain.assign(platform::FrameBuffer().begin(), platform::FrameBuffer().end());
    Annotation* y = Find(typeid(YAxisTitle));
    ASSERT_NE(y, nullptr);
    plainX = y->x;
    plainY = y->y;
  }
  Scene scene;
  BuildWorkedExample(scene);
  scene.Params().YTickMode = 1;
  ObjList& list = TheAnnotationList();
  // Far outside the screen, so that erasing them leaves no trace of their own.
  list.Append(std::make_unique<ObsoleteXAxisText>(1e6, 1e6, 1.0, 2, 2, "alt x 1"));
  list.Append(std::make_unique<ObsoleteXAxisText>(1e6, 1e6, 1.0, 2, 2, "alt x 2"));
  list.Append(std::make_unique<ObsoleteYAxisText>(1e6, -1e6, 2.0, 0, 2, "alt y"));
  scene.DrawFrame();
  EXPECT_EQ(list.Count(), 3u);  // one old x title, and the two new titles
  EXPECT_NE(Find(typeid(ObsoleteXAxisText)), nullptr);
  EXPECT_EQ(Find(typeid(ObsoleteYAxisText)), nullptr);
  Annotation* y = Find(typeid(YAxisTitle));
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->x, plainX);
  EXPECT_EQ(y->y, plainY);
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), platform::FrameBuffer().begin()));
  scene.DrawFrame();
  EXPECT_EQ(Find(typeid(ObsoleteXAxisText)), nullptr);
  EXPECT_EQ(list.Count(), 2u);
}

struct LegendLine {
  int top = 1 << 20;
  int left = 1 << 20;
};

// The rows and first column of each spectrum's name in the screen legend (below the plot).
std::vector<LegendLine> ScreenLegend(int names) {
  const PlotArea& a = ThePlotArea();
  std::vector<LegendLine> found(static_cast<std::size_t>(names));
  for (int y = a.bottom + 8; y <= platform::GetMaxY(); ++y) {
    for (int x = 0; x <= platform::GetMaxX(); ++x) {
      const int c = Pixel(x, y);
      if (c < 2 || c > names + 1) continue;  // spectrum i is shown in colour i + 1
      LegendLine& l = found[static_cast<std::size_t>(c - 2)];
      l.top = std::min(l.top, y);
      l.left = std::min(l.left, x);
    }
  }
  return found;
}

// The pen position at which each name of the plotted legend starts (each name begins with
// the label pen and the solid line type).
std::vector<std::pair<int, int>> PlottedLegend(const std::string& file) {
  std::vector<std::pair<int, int>> starts;
  const std::vector<std::string> commands = Commands(file);
  std::pair<int, int> pen;
  for (std::size_t i = 0; i + 2 < commands.size(); ++i) {
    const std::string& c = commands[i];
    if (c.rfind("PU,PA", 0) == 0 || c.rfind("PD,PA", 0) == 0) {
      pen.first = std::stoi(c.substr(5));
      pen.second = std::stoi(c.substr(c.find(',', 5) + 1));
    }
    if (commands[i + 1] == "SP3" && commands[i + 2] == "LT") starts.push_back(pen);
  }
  return starts;
}

TEST(PlotFrameTest, LegendWrapsOnBothDevices) {
  Scene scene;
  BuildWorkedExample(scene);
  TheSpectrumTable().count = 0;
  constexpr int Names = 10;
  for (int i = 1; i <= Names; ++i) {
    scene.AddSpectrum({{0, 0}, {10, 1}}, static_cast<std::int16_t>(i % 7), ' ',
                      "messung_mit_langem_namen_" + std::to_string(i) + ".asc");
  }
  scene.Params().ShowFileNames = true;
  const std::string file = scene.Pass(true);

  const PlotArea& a = ThePlotArea();
  const std::vector<LegendLine> screen = ScreenLegend(Names);
  std::set<int> screenLines;
  for (int i = 0; i < Names; ++i) {
    SCOPED_TRACE(i + 1);
    ASSERT_LT(screen[static_cast<std::size_t>(i)].top, 1 << 20) << "name not shown";
    const LegendLine& l = screen[static_cast<std::size_t>(i)];
    EXPECT_LT(l.left, a.right);  // no name starts at or beyond the right edge
    if (i > 0 && l.top > screen[static_cast<std::size_t>(i - 1)].top + 3) {
      EXPECT_LT(l.left, a.left + 8);  // a new line starts at the left end of the axis
    } else if (i > 0) {
      EXPECT_GT(l.left, screen[static_cast<std::size_t>(i - 1)].left);
    }
    screenLines.insert(l.top / 4);
  }
  EXPECT_GE(screenLines.size(), 3u);

  const std::vector<std::pair<int, int>> plotted = PlottedLegend(file);
  ASSERT_EQ(plotted.size(), static_cast<std::size_t>(Names));
  int plottedLines = 1;
  for (std::size_t i = 0; i < plotted.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_LT(plotted[i].first, 8603);  // wrapped once the pen reached P2.x
    if (i > 0 && plotted[i].second != plotted[i - 1].second) {
      ++plottedLines;
      EXPECT_LT(plotted[i].second, plotted[i - 1].second);
      EXPECT_EQ(plotted[i].first, 2603);
    }
  }
  EXPECT_GE(plottedLines, 3);
}

TEST(PlotFrameTest, LegendOffShowsNoNamesOnEitherDevice) {
  Scene scene;
  BuildWorkedExample(scene);
  scene.AddSpectrum({{0, 0}, {10, 1}}, -1, ' ', "zweite.asc");
  const std::string file = scene.Pass(true);
  EXPECT_TRUE(PlottedLegend(file).empty());
  const std::vector<LegendLine> screen = ScreenLegend(2);
  EXPECT_EQ(screen[0].top, 1 << 20);
  EXPECT_EQ(screen[1].top, 1 << 20);
}

// Parameters from a damaged or foreign settings or graphic file: a whole pass with a plot
// file is drawn without a crash or a hang, and the plot file is complete.
TEST(PlotFrameTest, BrokenParametersStillGiveACompletePass) {
  struct Case {
    const char* name;
    const char* mode;
    void (*spoil)(DisplayParams&);
  };
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"empty ranges", "vga", [](DisplayParams& p) { p.XMax = p.XMin; p.YMax = p.YMin; }},
      {"ranges not a number", "vga", [](DisplayParams& p) { p.XMin = nan; p.YMax = nan; }},
      {"huge ranges", "vga", [](DisplayParams& p) { p.XMin = -1e308; p.XMax = 1e308; }},
      {"tiny tick step", "vga", [](DisplayParams& p) { p.XTickStep = 1e-12; p.XMinorTicks = 50; }},
      {"log of negative data", "vga", [](DisplayParams& p) { p.XLog = true; p.YLog = true; }},
      {"sizes out of range", "vga", [](DisplayParams& p) {
         p.LabelSize = 70000; p.ScaleLabelSize = -3; p.SymbolSize = 0; }},
      {"fonts out of range", "vga", [](DisplayParams& p) { p.Font = 0; }},
      {"font beyond the fonts", "vga", [](DisplayParams& p) { p.Font = 65539; }},
      {"proportions out of range", "vga", [](DisplayParams& p) { p.HeightToWidth = -5; }},
      {"proportions huge", "vga", [](DisplayParams& p) { p.HeightToWidth = 1 << 30; }},
      {"shrink not a number", "vga", [](DisplayParams& p) { p.ShrinkFactor = nan; }},
      {"pens and tick modes", "vga", [](DisplayParams& p) {
         p.AxisPen = -1; p.LabelPen = 1000; p.XTickMode = -7; p.YTickMode = 1 << 20; }},
      {"tiny screen", "8x8", [](DisplayParams&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene(c.mode);
    BuildWorkedExample(scene);
    scene.AddSpectrum({{-1, -5}, {1e300, 2}, {nan, 0.5}, {3, nan}}, 2, '*', "kaputt^_.asc");
    scene.Params().ShowFileNames = true;
    scene.Params().XTickMode = 3;
    scene.Params().YTickMode = 3;
    TheAnnotationList().Append(std::make_unique<TextLabel>(nan, 1e300, nan, 7, -3, "x^y_z"));
    TheAnnotationList().Append(std::make_unique<Arrow>(1e300, -1e300, 1e300, 0, 0, ""));
    TheAnnotationList().Append(std::make_unique<XValueMark>(5.0, 0.5, -1e-300, 0, 1, "1"));
    c.spoil(scene.Params());
    const std::string file = scene.Pass(true);
    ASSERT_GE(file.size(), 4u);
    EXPECT_EQ(file.substr(file.size() - 4), "SP0;");
  }
}

}  // namespace
}  // namespace kurvomat
