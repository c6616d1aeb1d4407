// Helpers for tests of plot output: running drawing code into a real plot file and reading the
// pen path back out of the HPGL text.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kurvomat::testing {

struct PlotSetup {
  double xMin = 0.0, yMin = 0.0, xMax = 10.0, yMax = 1.0;
  double shrink = 1.0;
  int heightToWidth = 77;
};

// Opens a plot file in a scratch directory, runs draw, ends the plot and returns the file's
// bytes.
std::string CapturePlot(const std::function<void()>& draw, const PlotSetup& setup = {});

// The bytes that draw adds after the header (and before the closing "SP0;").
std::string CaptureCommands(const std::function<void()>& draw, const PlotSetup& setup = {});

// One pen step read from "PU,PA x,y;", "PD,PA x,y;" or "PU,PA x1,y1,PD x2,y2;".
struct PenStep {
  bool down = false;
  int x = 0;
  int y = 0;
  friend bool operator==(const PenStep&, const PenStep&) = default;
};
std::vector<PenStep> PenSteps(const std::string& hpgl);

}  // namespace kurvomat::testing
