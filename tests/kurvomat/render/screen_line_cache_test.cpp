// The kept screen drawings of spectrum lines: a redraw from a kept drawing gives the screen a
// fresh drawing gives, after every kind of change to what the drawing depends on.
#include "kurvomat/render/screen_line_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "kurvomat/render/plot_area.h"
#include "kurvomat/render/plot_frame.h"
#include "kurvomat/render/render_test_helpers.h"
#include "kurvomat/render/spectrum_drawing.h"
#include "platform/graphics.h"

namespace kurvomat {
namespace {

using render_testing::Scene;

// A dense noisy line, about 40 points a pixel column: it is kept.
std::vector<std::pair<double, double>> DenseLine(int n, double phase = 0) {
  std::vector<std::pair<double, double>> points;
  unsigned noise = 4711;
  for (int k = 0; k < n; ++k) {
    noise = noise * 1103515245u + 12345u;
    const double wiggle = static_cast<double>((noise >> 8) % 1000) / 10000.0;
    points.emplace_back(k * (10.0 / n), 0.5 + 0.3 * std::sin(k * 0.0007 + phase) + wiggle);
  }
  return points;
}

struct Drawing {
  int left = 96, top = 48, right = 576, bottom = 384;  // the area offered to the frame

  // The screen of one pass: cleared, the frame, the spectrum in colour 2.
  std::vector<std::uint8_t> Draw(const Spectrum& s) const {
    platform::ClearDevice();
    DrawPlotFrame(TheDisplayParams(), left, top, right, bottom, "");
    platform::SetColor(2);
    DrawSpectrum(s);
    const auto fb = platform::FrameBuffer();
    return {fb.begin(), fb.end()};
  }
};

void ExpectSameScreen(const std::vector<std::uint8_t>& got,
                      const std::vector<std::uint8_t>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  const auto differ = std::mismatch(got.begin(), got.end(), expected.begin());
  EXPECT_EQ(differ.first, got.end()) << "first difference at byte " << (differ.first - got.begin());
}

TEST(ScreenLineCacheTest, RedrawAfterEachKindOfChangeMatchesAFreshDrawing) {
  struct Case {
    const char* name;
    std::function<void(Spectrum&, Drawing&)> change;
  };
  const Case cases[] = {
      {"nothing", [](Spectrum&, Drawing&) {}},
      {"point edited in place",
       [](Spectrum& s, Drawing&) {
         s.GotoIndex(9000);
         s.EditCurrentPoint()->y = 0.95;
       }},
      {"point added",
       [](Spectrum& s, Drawing&) { s.Append(std::make_unique<DataPoint>(10.5, 0.1, 1.0)); }},
      {"point removed",
       [](Spectrum& s, Drawing&) {
         s.GotoIndex(1);
         s.DeleteCurrent();
       }},
      {"emptied and refilled with as many points",
       [](Spectrum& s, Drawing&) {
         const std::uint32_t n = s.Count();
         s.Done();
         for (const auto& [x, y] : DenseLine(static_cast<int>(n), 2.0)) {
           s.Append(std::make_unique<DataPoint>(x, y, 1.0));
         }
       }},
      {"x multiplier", [](Spectrum& s, Drawing&) { s.xMultiplier = 0.8; }},
      {"y offset", [](Spectrum& s, Drawing&) { s.yOffset = -0.2; }},
      {"x range", [](Spectrum&, Drawing&) { TheDisplayParams().XMax = 12; }},
      {"y range", [](Spectrum&, Drawing&) { TheDisplayParams().YMin = -0.5; }},
      {"logarithmic x",
       [](Spectrum&, Drawing&) {
         DisplayParams& p = TheDisplayParams();
         p.XLog = true;
         p.XMin = -1;
         p.XMax = 1;
       }},
      {"logarithmic y",
       [](Spectrum&, Drawing&) {
         DisplayParams& p = TheDisplayParams();
         p.YLog = true;
         p.YMin = -0.5;
         p.YMax = 0;
       }},
      {"plot area", [](Spectrum&, Drawing& d) { d.left += 40; d.bottom -= 30; }},
      {"dashed line style", [](Spectrum& s, Drawing&) { s.lineStyle = 3; }},
      {"exclusive-or", [](Spectrum&, Drawing&) { platform::SetWriteMode(platform::WriteMode::Xor); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    render_testing::SetPlainAxes(scene.Params());
    Spectrum& s = scene.AddSpectrum(DenseLine(20000));
    Drawing drawing;
    drawing.Draw(s);
    ASSERT_GT(TheScreenLineCache().HeldCalls(), 0u) << "the dense line was not kept";

    c.change(s, drawing);
    const std::vector<std::uint8_t> redrawn = drawing.Draw(s);
    TheScreenLineCache().Clear();
    const std::vector<std::uint8_t> fresh = drawing.Draw(s);
    platform::SetWriteMode(platform::WriteMode::Copy);
    ExpectSameScreen(redrawn, fresh);
  }
}

// The redraw takes the kept drawing while nothing changed, and the kept drawing is the line.
TEST(ScreenLineCacheTest, UnchangedRedrawReplaysTheKeptCalls) {
  Scene scene;
  render_testing::SetPlainAxes(scene.Params());
  Spectrum& s = scene.AddSpectrum(DenseLine(20000));
  const Drawing drawing;
  const std::vector<std::uint8_t> first = drawing.Draw(s);
  const std::size_t kept = TheScreenLineCache().HeldCalls();
  // A record is made again only on a miss; a hit leaves what is held as it was, and the kept
  // calls drawn alone light the same pixels as the line.
  ExpectSameScreen(drawing.Draw(s), first);
  EXPECT_EQ(TheScreenLineCache().HeldCalls(), kept);

  const PlotArea& area = ThePlotArea();
  platform::SetViewPort(area.left, area.top, area.right, area.bottom, true);
  const ScreenLineKey key(s, TheDisplayParams(), area);
  const std::vector<ScreenLineCall>* calls = TheScreenLineCache().Find(s, key);
  ASSERT_NE(calls, nullptr);
  EXPECT_EQ(calls->size(), kept);
  EXPECT_LE(calls->size(), s.Count() / sizeof(ScreenLineCall));
}

// A line is kept only while its record costs at most a byte a point: a sparse one, changing
// column at every point, is drawn each time and keeps nothing.
TEST(ScreenLineCacheTest, OnlyDenseLinesAreKept) {
  struct Case {
    const char* name;
    int points;
    bool kept;
  };
  const Case cases[] = {{"sparse", 300, false}, {"a few points a column", 4000, false},
                        {"dense", 20000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    render_testing::SetPlainAxes(scene.Params());
    Spectrum& s = scene.AddSpectrum(DenseLine(c.points));
    const Drawing drawing;
    const std::vector<std::uint8_t> first = drawing.Draw(s);
    EXPECT_EQ(TheScreenLineCache().HeldCalls() > 0, c.kept);
    ExpectSameScreen(drawing.Draw(s), first);
  }
}

}  // namespace
}  // namespace kurvomat
