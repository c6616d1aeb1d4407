// Tests of the spectrum drawing: line types, soft clipping, symbols and markers, placement
// with multipliers and offsets, the spline's place in the plot file, and the stop on a key.
#include "kurvomat/render/spectrum_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kurvomat/output/hpgl_test_helpers.h"
#include "kurvomat/output/plot_device.h"
#include "kurvomat/output/plot_symbol.h"
#include "kurvomat/output/stroke_text.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/render/render_test_helpers.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace kurvomat {
namespace {

using render_testing::CountColour;
using render_testing::Pixel;
using render_testing::Scene;

// The plot of 0..10 x 0..1 without ticks and legend: on paper 2603..8603 x 2321..5093, so
// x = 2603 + 600 v and y = 2321 + 2772 v.
void SetUpAxes(Scene& scene) { render_testing::SetPlainAxes(scene.Params()); }

// What each spectrum wrote: the text after each of its input-window commands, up to the next
// one (or to the annotations).
std::vector<std::string> SpectrumGroups(const std::string& file) {
  const std::string window = "IW2603,2321,8603,5093;SP4;";
  std::vector<std::string> groups;
  std::size_t at = file.find(window);
  while (at != std::string::npos) {
    const std::size_t from = at + window.size();
    const std::size_t next = file.find(window, from);
    const std::size_t end = std::min(next, file.find("IW;", from));
    groups.push_back(file.substr(from, end - from));
    at = next;
  }
  return groups;
}

TEST(SpectrumDrawingTest, LineTypesInOnePass) {
  Scene scene;
  SetUpAxes(scene);
  const std::vector<std::pair<double, double>> points = {{0, 0}, {5, 1}, {10, 0.5}};
  struct Case {
    std::int16_t lineType;
    const char* expected;
  };
  const Case cases[] = {
      {-1, "PU,PA2603,2321;LT;PD,PA5603,5093;PD,PA8603,3707;LT;LT;"},
      {0, "PU,PA2603,2321;LT0;LT;LT;"},  // points only: no line at all
      {4, "PU,PA2603,2321;LT4;PD,PA5603,5093;PD,PA8603,3707;LT;LT;"},
      {7, "PU,PA2603,2321;LT;PD,PA5603,5093;PD,PA8603,3707;LT;LT;"},  // unknown: solid
  };
  for (const Case& c : cases) scene.AddSpectrum(points, c.lineType);
  const std::vector<std::string> groups = SpectrumGroups(scene.Pass(true));
  ASSERT_EQ(groups.size(), std::size(cases));
  for (std::size_t i = 0; i < groups.size(); ++i) {
    SCOPED_TRACE(cases[i].lineType);
    EXPECT_EQ(groups[i], cases[i].expected);
  }
  // On the screen, line type 0 leaves spectrum 2 (colour 3) invisible; the last one, drawn
  // over the others, shows.
  const PlotArea& a = ThePlotArea();
  EXPECT_EQ(CountColour(3, 0, 0, platform::GetMaxX(), platform::GetMaxY()), 0);
  EXPECT_GT(CountColour(5, a.left, a.top, a.right, a.bottom), 100);
}

// Points 1..5 with point 3 above YMax; symbol "+" (a plus marker of two strokes a point).
TEST(SpectrumDrawingTest, SoftClipLeavesOutSegmentsAndSymbolsAtAnOutsidePoint) {
  struct Case {
    bool softClip;
    const char* lines;
    int markers;
  };
  const Case cases[] = {
      {true,
       "PU,PA2603,2875;LT;PD,PA4103,3430;PU,PA5603,6479;PU,PA7103,3430;PD,PA8603,2875;LT;", 4},
      {false,
       "PU,PA2603,2875;LT;PD,PA4103,3430;PD,PA5603,6479;PD,PA7103,3430;PD,PA8603,2875;LT;", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.softClip);
    Scene scene;
    SetUpAxes(scene);
    scene.Params().SoftClip = c.softClip;
    scene.AddSpectrum({{0, 0.2}, {2.5, 0.4}, {5, 1.5}, {7.5, 0.4}, {10, 0.2}}, -1, '+');
    const std::vector<std::string> groups = SpectrumGroups(scene.Pass(true));
    ASSERT_EQ(groups.size(), 1u);
    const std::string& g = groups[0];
    ASSERT_EQ(g.rfind(c.lines, 0), 0u) << g;
    const std::string symbols = g.substr(std::string(c.lines).size());
    int draws = 0;
    for (std::size_t at = symbols.find("PD"); at != std::string::npos;
         at = symbols.find("PD", at + 1)) {
      ++draws;
    }
    EXPECT_EQ(draws, 2 * c.markers);
    // A plus begins half its size above its centre.
    EXPECT_EQ(symbols.find("PU,PA5603,6479;PU,PA5603,6532;") == std::string::npos, c.softClip)
        << symbols;

    // The screen draws the whole polyline, clipped at the plot rectangle.
    const PlotArea& a = ThePlotArea();
    EXPECT_EQ(CountColour(2, 0, 0, platform::GetMaxX(), a.top - 1), 0);
    EXPECT_GT(CountColour(2, a.left + 150, a.top, a.left + 330, a.top), 0);
  }
}

// Which character becomes which drawing on the plotter: the six marker letters (in either
// case) are geometric markers, every other character a text character.
TEST(SpectrumDrawingTest, SymbolsBecomeMarkersOrCharactersOnThePlotter) {
  struct Case {
    char symbol;
    bool marker;
  };
  const Case cases[] = {{'+', true},  {'*', true},  {'o', true},  {'O', true},
                        {'d', true},  {'V', true},  {'^', true},  {'x', false},
                        {'#', false}, {'_', false}, {'a', false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.symbol));
    Scene scene;
    SetUpAxes(scene);
    scene.AddSpectrum({{2, 0.5}, {8, 0.5}}, 0, c.symbol);
    const std::vector<std::string> groups = SpectrumGroups(scene.Pass(true));
    ASSERT_EQ(groups.size(), 1u);
    // The same symbol drawn by hand at the two points, with the symbol size selected.
    const std::string expected = testing::CaptureCommands([&] {
      InitPlotFonts();
      SetPlotTextDirection(1, 0);  // as the frame left it
      SetTextMarkup(false);
      platform::SetTextStyle(1, 0, 0);
      platform::SetUserCharSize(12, 10, 12, 10);
      PlotClipToArea();
      PlotPen(4);
      PlotMoveTo(2, 0.5);
      PlotLineType(0);
      PlotLineType(-1);
      for (double x : {2.0, 8.0}) {
        PlotMoveTo(x, 0.5);
        const SymbolText text{1, 12};  // the default font and symbol size
        c.marker ? PlotMarker(c.symbol, text) : PlotSymbol(c.symbol, text);
      }
      PlotLineType(-1);
      SetTextMarkup(true);
    });
    EXPECT_EQ("IW2603,2321,8603,5093;SP4;" + groups[0], expected);
    // On the screen every symbol is a character, in the spectrum's colour.
    EXPECT_GT(CountColour(2, 0, 0, platform::GetMaxX(), platform::GetMaxY()), 0);
  }
}

// A point sits at AxisX(x) * multiplier + offset (the logarithm first).
TEST(SpectrumDrawingTest, MultipliersAndOffsetsApplyAfterTheLogarithm) {
  struct Case {
    bool yLog;
    double yMultiplier;
    double yOffset;
    double y;
    int plottedY;
  };
  // y axis 0..2 on paper 2321..5093: 1386 units per axis unit. x is 5 and 10 times 0.5
  // plus 1: 3.5 and 6.
  const Case cases[] = {
      {false, 1, 0, 1.0, 3707},
      {false, 2, -0.5, 1.0, 4400},   // 1.5
      {true, 1, 0, 10.0, 3707},      // log 10 = 1
      {true, 2, -0.5, 10.0, 4400},   // 2 * 1 - 0.5
      {true, 1, 0.25, 100.0, 5440},  // 2.25, above the axis (5439.5 rounds to even)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plottedY);
    Scene scene;
    SetUpAxes(scene);
    scene.Params().YMax = 2;
    scene.Params().YLog = c.yLog;
    scene.Params().SoftClip = false;
    Spectrum& s = scene.AddSpectrum({{5, c.y}, {10, c.y}});
    s.yMultiplier = c.yMultiplier;
    s.yOffset = c.yOffset;
    s.xMultiplier = 0.5;
    s.xOffset = 1;
    const std::vector<std::string> groups = SpectrumGroups(scene.Pass(true));
    ASSERT_EQ(groups.size(), 1u);
    const std::string y = std::to_string(c.plottedY);
    EXPECT_EQ(groups[0], "PU,PA4703," + y + ";LT;PD,PA6203," + y + ";LT;LT;");
  }
}

TEST(SpectrumDrawingTest, SplineFollowsTheSymbolsInItsOwnLineType) {
  Scene scene;
  SetUpAxes(scene);
  Spectrum& s = scene.AddSpectrum({{0, 0}, {5, 1}, {10, 0.5}});
  s.splinePoints = 10;
  s.splineLineStyle = 3;
  const std::vector<std::string> groups = SpectrumGroups(scene.Pass(true));
  ASSERT_EQ(groups.size(), 1u);
  const std::string head = "PU,PA2603,2321;LT;PD,PA5603,5093;PD,PA8603,3707;LT;LT3;";
  ASSERT_EQ(groups[0].rfind(head, 0), 0u) << groups[0];
  const std::vector<testing::PenStep> curve = testing::PenSteps(groups[0].substr(head.size()));
  ASSERT_EQ(curve.size(), 11u);  // to the first point, then ten steps
  EXPECT_EQ(curve.front(), (testing::PenStep{false, 2603, 2321}));
  EXPECT_EQ(curve[5], (testing::PenStep{true, 5603, 5093}));  // through every point
  EXPECT_EQ(curve.back(), (testing::PenStep{true, 8603, 3707}));
  EXPECT_EQ(groups[0].substr(groups[0].size() - 3), "LT;");
}

// Spectrum i is drawn in colour i + 1 (16 colours); a waiting key lets only the spectrum
// being started be drawn, and stays in the keyboard.
TEST(SpectrumDrawingTest, WaitingKeyStopsAfterTheSpectrumBeingStarted) {
  struct Case {
    bool keyWaiting;
    int drawn;
  };
  for (const Case& c : {Case{false, 4}, Case{true, 1}}) {
    SCOPED_TRACE(c.keyWaiting);
    Scene scene;
    SetUpAxes(scene);
    for (int i = 1; i <= 4; ++i) scene.AddSpectrum({{0, 0.2 * i}, {10, 0.2 * i}});
    scene.DrawFrame();
    if (c.keyWaiting) platform::PushKey('a');
    DrawAllSpectra();
    const PlotArea& a = ThePlotArea();
    for (int i = 1; i <= 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(CountColour(i + 1, a.left, a.top, a.right, a.bottom) > 0, i <= c.drawn);
    }
    EXPECT_EQ(platform::KeyPressed(), c.keyWaiting);
  }
}

TEST(SpectrumDrawingDeathTest, SpectrumOfOnePointEndsTheProgramWithCode4) {
  EXPECT_EXIT(
      {
        Scene scene;
        SetUpAxes(scene);
        scene.AddSpectrum({{0, 0}, {10, 1}});
        scene.AddSpectrum({{5, 0.5}});
        scene.DrawFrame();
        DrawAllSpectra();
      },
      ::testing::ExitedWithCode(4), "");
}

TEST(SpectrumDrawingTest, DrawSpectrumOfNoPointsDrawsNothing) {
  Scene scene;
  SetUpAxes(scene);
  Spectrum& s = scene.AddSpectrum({});
  scene.DrawFrame();
  const std::vector<std::uint8_t> before(platform::FrameBuffer().begin(),
                                         platform::FrameBuffer().end());
  platform::SetColor(2);
  DrawSpectrum(s);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), platform::FrameBuffer().begin()));
  EXPECT_EQ(Pixel(0, 0), 0);
}

}  // namespace
}  // namespace kurvomat

namespace kurvomat {
namespace {

// A thin solid line is drawn as one span for each run of points inside a pixel column.
// The picture must be the one of every line drawn, on the screen alone, whatever the data.
TEST(SpectrumDrawingTest, ColumnSpansLightThePixelsOfTheFullPolyline) {
  using Points = std::vector<std::pair<double, double>>;
  auto make = [](int n, auto f) {
    Points points;
    for (int k = 0; k < n; ++k) points.push_back(f(k));
    return points;
  };
  unsigned noise = 12345;
  auto random = [&noise] {
    noise = noise * 1103515245u + 12345u;
    return static_cast<double>((noise >> 8) % 10000) / 10000.0;
  };
  struct Case {
    const char* name;
    Points points;
  };
  const Case cases[] = {
      {"dense steps", make(4001, [](int k) { return std::pair{k * 0.0025, 0.5 + 0.4 * ((k / 7) % 3 - 1)}; })},
      {"sparse", make(12, [](int k) { return std::pair{k * 0.9, 0.1 + 0.07 * k}; })},
      {"clipped beyond every side",
       make(3000, [](int k) { return std::pair{-2 + k * 0.0047, 0.5 + 1.3 * std::sin(k * 0.01)}; })},
      {"steep", make(500, [](int k) { return std::pair{5 + k * 0.00001, (k % 2) ? 0.95 : 0.05}; })},
      {"noisy", make(20000, [&random](int k) { return std::pair{k * 0.0005, random()}; })},
      {"x decreasing", make(5000, [&random](int k) { return std::pair{10 - k * 0.002, 0.3 + 0.4 * random()}; })},
      {"all on one pixel", make(50, [](int) { return std::pair{3.0, 0.25}; })},
      {"back and forth", make(3000, [](int k) { return std::pair{5 + 0.5 * std::sin(k * 0.05), k / 3000.0}; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    SetUpAxes(scene);
    Spectrum& s = scene.AddSpectrum(c.points);
    scene.DrawFrame();
    platform::SetColor(2);
    DrawSpectrum(s);
    const auto fb = platform::FrameBuffer();
    const std::vector<std::uint8_t> drawn(fb.begin(), fb.end());

    scene.DrawFrame();
    const PlotArea& area = ThePlotArea();
    platform::SetColor(2);
    platform::SetLineStyle(platform::LineStyle::Solid, 0xFFFF, 1);
    platform::SetViewPort(area.left, area.top, area.right, area.bottom, true);
    const DisplayParams& p = TheDisplayParams();
    platform::MoveTo(p.ScreenX(c.points[0].first, area), p.ScreenY(c.points[0].second, area));
    for (const auto& [x, y] : c.points) platform::LineTo(p.ScreenX(x, area), p.ScreenY(y, area));
    const auto expected = platform::FrameBuffer();
    ASSERT_EQ(drawn.size(), expected.size());
    const auto differ = std::mismatch(drawn.begin(), drawn.end(), expected.begin());
    EXPECT_EQ(differ.first, drawn.end())
        << "first difference at byte " << (differ.first - drawn.begin());
  }
}

}  // namespace
}  // namespace kurvomat
