// Helpers for tests of plot output.
#include "kurvomat/output/hpgl_test_helpers.h"

#include <cstdlib>
#include <stdexcept>

#include "kurvomat/output/plot_device.h"
#include "support/test_support.h"

namespace kurvomat::testing {

// The drawing code runs between PlotBegin and PlotEnd, so it may use the plot functions directly.
// The file is read only after PlotEnd, when the closing commands are in it too.
std::string CapturePlot(const std::function<void()>& draw, const PlotSetup& setup) {
  testing_support::TempDir dir;
  const std::string name = dir.File("test.plt");
  PlotBegin(setup.xMin, setup.yMin, setup.xMax, setup.yMax, setup.shrink, setup.heightToWidth,
            name);
  draw();
  PlotEnd();
  return testing_support::ReadFileBytes(name);
}

std::string CaptureCommands(const std::function<void()>& draw, const PlotSetup& setup) {
  const std::string all = CapturePlot(draw, setup);
  const std::string headerEnd = "SC;SP1;VS50;PA;";
  const std::size_t start = all.find(headerEnd);
  // The 4 is the length of the closing "SP0;". A file too short for header and ending is refused,
  // as the length computed below would wrap round.
  if (start == std::string::npos || all.size() < start + headerEnd.size() + 4) {
    throw std::runtime_error("no plot header in: " + all);
  }
  const std::size_t from = start + headerEnd.size();
  return all.substr(from, all.size() - from - 4);
}

std::vector<PenStep> PenSteps(const std::string& hpgl) {
  std::vector<PenStep> steps;
  std::size_t at = 0;
  while (at < hpgl.size()) {
    const std::size_t end = hpgl.find(';', at);
    const std::string cmd = hpgl.substr(at, end - at);
    at = end == std::string::npos ? hpgl.size() : end + 1;
    const bool up = cmd.rfind("PU,PA", 0) == 0;
    // Pen selections, labels and other commands are passed over; only absolute pen moves make
    // steps.
    if (!up && cmd.rfind("PD,PA", 0) != 0) continue;
    const char* p = cmd.c_str() + 5;
    char* next = nullptr;
    const int x = static_cast<int>(std::strtol(p, &next, 10));
    const int y = static_cast<int>(std::strtol(next + 1, &next, 10));
    steps.push_back(PenStep{!up, x, y});
    // "PU,PA1,2,PD3,4" gives two steps, up to 1,2 and down to 3,4. After the first pair next
    // stands on the comma, and 3 skips ",PD".
    if (*next == ',') {  // ",PD x2,y2" of a segment
      const int x2 = static_cast<int>(std::strtol(next + 3, &next, 10));
      const int y2 = static_cast<int>(std::strtol(next + 1, &next, 10));
      steps.push_back(PenStep{true, x2, y2});
    }
  }
  return steps;
}

}  // namespace kurvomat::testing
