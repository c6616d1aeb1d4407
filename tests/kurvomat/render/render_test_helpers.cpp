// Helpers for tests of whole drawings.
#include "kurvomat/render/render_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/annotation_list.h"
#include "kurvomat/output/plot_device.h"
#include "kurvomat/output/stroke_text.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/render/plot_frame.h"
#include "kurvomat/render/spectrum_drawing.h"
#include "kurvomat/shell/program_state.h"
#include "platform/graphics.h"
#include "platform/key_script.h"
#include "platform/keyboard.h"
#include "platform/screenshot.h"
#include "support/png_image.h"
#include "support/reference_files.h"
#include "support/test_support.h"

namespace kurvomat::render_testing {

namespace {

// Counted over the whole frame, so even on 640x200 (128000 pixels) this asks for less than 0.2 %
// of the screen.
constexpr int MinDrawnPixels = 200;

std::string GoldenPath(const std::string& name) {
  return std::string(TEST_DATA_DIR) + "/kurvomat/golden/" + name;
}

// Runs at both ends of a Scene's life because these objects are global: what one test leaves in
// them would otherwise reach the next.
void ResetProgramObjects() {
  ResetProgramState();
  platform::ClearKeyScript();
  platform::ClearKeyboard();
}

}  // namespace

Scene::Scene(const char* mode) {
  setenv("KURVOMAT_MODE", mode, 1);
  // ADD_FAILURE only records the failure and the constructor carries on, so the test body still
  // runs after a refused mode.
  if (!platform::EnterGraphics()) ADD_FAILURE() << "graphics mode " << mode << " refused";
  ResetProgramObjects();
}

// The variable is removed, not put back to a value it had before the Scene.
Scene::~Scene() {
  PlotEnd();
  ResetProgramObjects();
  platform::LeaveGraphics();
  unsetenv("KURVOMAT_MODE");
}

Spectrum& Scene::AddSpectrum(const std::vector<std::pair<double, double>>& points,
                             std::int16_t lineStyle, char symbol, std::string_view fileName) {
  SpectrumTable& table = TheSpectrumTable();
  // Slots count from 1: with an empty table, count becomes 1 and Slot(1) is filled. The returned
  // reference is that slot, so a test can go on setting its fields before a pass.
  Spectrum& s = table.Slot(++table.count);
  s.Init(lineStyle, std::string_view(&symbol, 1), fileName, 1, 2);
  for (const auto& [x, y] : points) s.Append(std::make_unique<DataPoint>(x, y, 1.0));
  return s;
}

void Scene::OfferedArea(int& left, int& top, int& right, int& bottom) const {
  // GetMaxX is the last column, hence the + 1. On 640x480 the area becomes 96, 48, 576, 384;
  // rounding keeps a product just under a whole number from losing a pixel.
  const double w = platform::GetMaxX() + 1;
  const double h = platform::GetMaxY() + 1;
  left = static_cast<int>(std::nearbyint(0.15 * w));
  top = static_cast<int>(std::nearbyint(0.1 * h));
  right = static_cast<int>(std::nearbyint(0.9 * w));
  bottom = static_cast<int>(std::nearbyint(0.8 * h));
}

void Scene::DrawFrame() {
  int left, top, right, bottom;
  OfferedArea(left, top, right, bottom);
  DrawPlotFrame(TheDisplayParams(), left, top, right, bottom, "");
}

std::string Scene::Pass(bool withPlot) {
  testing_support::TempDir dir;
  const std::string name = withPlot ? dir.File("pass.plt") : std::string();
  PassTo(name);
  // Read only after PassTo has run PlotEnd, and while dir still holds the file.
  return withPlot ? testing_support::ReadFileBytes(name) : std::string();
}

void Scene::PassTo(const std::string& plotFileName) {
  int left, top, right, bottom;
  OfferedArea(left, top, right, bottom);
  // The frame goes first: it alone is given the offered area and the plot file name, and the later
  // calls draw without either as an argument.
  DrawPlotFrame(TheDisplayParams(), left, top, right, bottom, plotFileName);
  DrawAllSpectra();
  HighlightAll(TheAnnotationList());
  PlotAll(TheAnnotationList());
  PlotEnd();
}

// Both ends count, so n = 10 gives 11 points; a negative n gives none. The plain function pointer
// takes only lambdas without captures.
std::vector<std::pair<double, double>> Curve(int n, double (*f)(double)) {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i <= n; ++i) points.emplace_back(i, f(i));
  return points;
}

// Tick starts and steps are left as they are; a caller that needs certain ones sets them itself,
// as BuildWorkedExample does.
void SetPlainAxes(DisplayParams& p) {
  p.XMin = 0;
  p.XMax = 10;
  p.YMin = 0;
  p.YMax = 1;
  p.XTickMode = 0;
  p.YTickMode = 0;
  p.ShowFileNames = false;
}

void BuildWorkedExample(Scene& scene) {
  DisplayParams& p = scene.Params();
  SetPlainAxes(p);
  p.XTickStart = 0;
  p.XTickStep = 2;
  p.YTickStart = 0;
  p.YTickStep = 0.5;
  scene.AddSpectrum({{0, 0}, {5, 1}, {10, 0.5}});
}

// The 640x480 and 640x200 pictures and measurement.plt all come from this scene, so a changed
// value here alters three references.
void BuildMeasurement(Scene& scene) {
  constexpr double Pi = std::numbers::pi;
  DisplayParams& p = scene.Params();
  p.XMin = 0;
  p.XMax = 90;
  p.XTickStart = 0;
  p.XTickStep = 18;
  p.XExponent = 1;
  p.XDecimals = 1;
  p.XMinorTicks = 2;
  p.XTickMode = 3;
  p.YMin = -1;
  p.YMax = 1.5;
  p.YTickStart = -1;
  p.YTickStep = 0.5;
  p.YDecimals = 1;
  p.YMinorTicks = 1;
  p.XLabel = "Zeit [$s]";
  p.YLabel = "Strom [mA]";
  scene.AddSpectrum(Curve(80, [](double x) { return std::sin(x / 8.0); }), -1, ' ',
                    "sinus.asc");
  Spectrum& s = scene.AddSpectrum(
      Curve(40, [](double x) { return 0.5 * std::cos(x / 5.0) + 0.02 * std::sin(x * 7); }),
      0, 'o', "cosinus_m^2.asc");
  // The points end at x = 40, and the multiplier of 2 stretches them to 80, still inside the axis
  // of 0 to 90.
  s.xMultiplier = 2;
  s.splinePoints = 200;
  s.smoothing = 0.05;
  scene.AddSpectrum(Curve(85, [](double x) { return 1.2 - x / 60.0; }), 3, '+', "gerade.asc");
  ObjList& list = TheAnnotationList();
  list.Append(std::make_unique<TextLabel>(45.0, 1.25, 0.0, 0, 0, "Peak bei 12 cm^-1^, I_0"));
  // The hex escape ends at the g because that is no hex digit; a letter from a to f there would be
  // read as part of it.
  list.Append(std::make_unique<TextLabel>(70.0, -0.6, Pi / 4, 1, 1, "schr\x84g gestellt"));
  // The text matches the axis labelling: x = 10 with an exponent of 1 and one decimal reads 1.0.
  list.Append(std::make_unique<XValueMark>(10.0, 0.9, Pi / 2, 0, 1, "1.0"));
  list.Append(std::make_unique<YValueMark>(30.0, -0.5, 0.0, 0, 1, "-0.5"));
  list.Append(std::make_unique<Arrow>(55.0, 0.9, -Pi / 4, 0, 0, ""));
}

int Pixel(int x, int y) {
  const platform::GraphicsMode& mode = platform::CurrentMode();
  // Positions off the screen read as 0, so CountColour may be given a rectangle that overhangs the
  // edge, though counting colour 0 then includes the overhang.
  if (x < 0 || y < 0 || x >= mode.width || y >= mode.height) return 0;
  return platform::FrameBuffer()[static_cast<std::size_t>(y) * mode.width + x];
}

int CountColour(int colour, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) n += Pixel(x, y) == colour;
  }
  return n;
}

void ExpectScreenMatchesGolden(const std::string& name) {
  const platform::GraphicsMode& mode = platform::CurrentMode();
  const auto frame = platform::FrameBuffer();
  int drawn = 0;
  for (std::uint8_t c : frame) drawn += c != 0;
  // A failed ASSERT leaves only this function, before any comparison; the calling test continues.
  ASSERT_GE(drawn, MinDrawnPixels) << "the screen is (nearly) blank";
  testing_support::PaletteImage screen;
  screen.width = mode.width;
  screen.height = mode.height;
  screen.indices.assign(frame.begin(), frame.end());
  testing_support::ExpectPictureMatchesReference(
      GoldenPath(name + ".png"), screen,
      [](const std::string& path) { return platform::WriteScreenshot(path); });
}

void ExpectTextMatchesGolden(const std::string& name, const std::string& bytes) {
  testing_support::ExpectMatchesReference(GoldenPath(name), bytes);
}

std::vector<std::string> Commands(const std::string& hpgl) {
  std::vector<std::string> commands;
  std::size_t at = 0;
  while (at < hpgl.size()) {
    std::size_t end = hpgl.find(';', at);
    // Text after the last semicolon counts as a command too. Without this line, end + 1 would wrap
    // to 0 and the loop would start over for ever.
    if (end == std::string::npos) end = hpgl.size();
    // "A;B;" gives A and B with no empty tail, while "A;;B" gives an empty command in the middle.
    commands.push_back(hpgl.substr(at, end - at));
    at = end + 1;
  }
  return commands;
}

}  // namespace kurvomat::render_testing
