// Helpers for tests of whole drawings: a screen with the program's objects in their start
// state, drawing passes as the main loop runs them, and comparison with reference files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kurvomat/render/display_params.h"
#include "kurvomat/spectra/spectrum.h"

namespace kurvomat::render_testing {

// Enters graphics mode (KURVOMAT_MODE = mode), returns the program's state to its start
// (ResetProgramState) and empties the keyboard and the key script; the same again at the end,
// when it leaves graphics mode.
class Scene {
 public:
  explicit Scene(const char* mode = "vga");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  DisplayParams& Params() { return TheDisplayParams(); }

  // Appends a spectrum of (x, y) points to the table.
  Spectrum& AddSpectrum(const std::vector<std::pair<double, double>>& points,
                        std::int16_t lineStyle = -1, char symbol = ' ',
                        std::string_view fileName = "test.asc");

  // The area the main loop offers: 15 % to 90 % of the width, 10 % to 80 % of the height.
  void OfferedArea(int& left, int& top, int& right, int& bottom) const;

  // DrawPlotFrame on the offered area, without a plot file.
  void DrawFrame();
  // A pass as the main loop runs it: frame, spectra, HighlightAll, PlotAll, PlotEnd. With
  // withPlot a plot file is written in a scratch directory and its bytes returned.
  std::string Pass(bool withPlot);
  // The same pass with the plot file of that name (its extension picks the format).
  void PassTo(const std::string& plotFileName);
};

// Axes 0..10 x 0..1 without tick marks and labels, and no file names beside the spectra.
void SetPlainAxes(DisplayParams& p);

// The points (i, f(i)) for i = 0..n.
std::vector<std::pair<double, double>> Curve(int n, double (*f)(double));

// The worked example: 0..10 x 0..1 with ticks every 2 and 0.5, no tick marks and labels, no
// legend, and the spectrum (0, 0), (5, 1), (10, 0.5).
void BuildWorkedExample(Scene& scene);
// A measurement as the program's users draw it: a line, a symbol series with a spline, a
// dashed series, titles with a power of ten, every kind of annotation, and the legend.
void BuildMeasurement(Scene& scene);

// Palette index of an absolute screen pixel.
int Pixel(int x, int y);
// Number of pixels of the colour in the absolute rectangle (inclusive).
int CountColour(int colour, int left, int top, int right, int bottom);

// Compares the screen with tests/data/kurvomat/golden/<name>.png (palette indices, exactly;
// missing and differing references as support/reference_files.h says). A screen with almost
// nothing drawn fails at once, so a blank picture is never taken as the reference.
void ExpectScreenMatchesGolden(const std::string& name);
// The same for a text file, e.g. a plot file: <name> in the golden folder.
void ExpectTextMatchesGolden(const std::string& name, const std::string& bytes);

// The commands of a plot file, split at ";" (without it).
std::vector<std::string> Commands(const std::string& hpgl);

}  // namespace kurvomat::render_testing
