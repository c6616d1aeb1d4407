// Benchmarks of the editing tools on big data: the integral's arithmetic over long spectra,
// the whole integral command with its hatched area, and the crosshair on a 1600 x 1200 screen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/crosshair.h"
#include "kurvomat/editing/integral.h"
#include "kurvomat/editing/integrate_spectrum.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/graphics.h"
#include "platform/key_script.h"

namespace {

using namespace kurvomat;

// A noisy peak over x 0 .. 100 with n points.
void Fill(Spectrum& s, long n) {
  s.Init(-1, " ", "peak.asc", 1, 2);
  for (long k = 0; k < n; ++k) {
    const double x = 100.0 * k / (n - 1);
    const double y = std::exp(-(x - 50) * (x - 50) / 200) + 0.01 * std::sin(k * 0.7);
    s.Append(std::make_unique<DataPoint>(x, y, 1.0));
  }
}

// The large screen with the axes 0 .. 100 x 0 .. 1.2 and its plot rectangle.
void EnterLargeScreen() {
  setenv("KURVOMAT_MODE", "1600x1200", 1);
  platform::EnterGraphics();
  DisplayParams& p = TheDisplayParams();
  p.XMin = 0;
  p.XMax = 99.999;  // the second limit at XMax lies inside the last segment
  p.YMin = 0;
  p.YMax = 1.2;
  ThePlotArea() = PlotArea{240, 120, 1440, 960};
}

// Limits near both ends: the path runs over every point.
void BM_IntegralPathAndSum(benchmark::State& state) {
  Spectrum s;
  Fill(s, state.range(0));
  IntegralLimit first;
  IntegralLimit second;
  FindIntegralLimit(s, 0.01, 0.0, first);
  FindIntegralLimit(s, 99.99, 0.1, second);
  for (auto _ : state) {
    const std::vector<IntegralPoint> path = IntegralPath(s, first, second);
    benchmark::DoNotOptimize(TrapezoidSum(path));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IntegralPathAndSum)->Range(1 << 10, 1 << 20);

// The whole command driven by keys: first limit at the first point, second at XMax; the
// quadrilateral of every step is hatched on the screen.
void BM_IntegrateSpectrumCommand(benchmark::State& state) {
  EnterLargeScreen();
  Spectrum s;
  Fill(s, state.range(0));
  ObjList labels;
  std::string message;
  for (auto _ : state) {
    platform::LoadKeyScript("Enter End Enter", message);
    benchmark::DoNotOptimize(IntegrateSpectrum(2, s, labels));
    labels.Done();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  platform::LeaveGraphics();
}
BENCHMARK(BM_IntegrateSpectrumCommand)->Range(1 << 10, 1 << 18);

// Drawing and removing the crosshair across the whole large screen.
void BM_CrosshairToggle(benchmark::State& state) {
  EnterLargeScreen();
  TheCrosshair().Init(50, 0.6);
  for (auto _ : state) {
    ToggleCrosshair(true);
    ToggleCrosshair(false);
  }
  platform::LeaveGraphics();
}
BENCHMARK(BM_CrosshairToggle);

}  // namespace

BENCHMARK_MAIN();
