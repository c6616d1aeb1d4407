// Benchmarks of Kurvomat's output: writing HPGL through the plot device, and the smoothing
// spline of a long spectrum drawn with many curve points.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kurvomat/output/plot_device.h"
#include "kurvomat/output/plot_file.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/render/spline.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/graphics.h"

namespace {

using namespace kurvomat;

std::string ScratchFile(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/" + name + "-" +
         std::to_string(getpid()) + ".plt";
}

// A polyline as a spectrum draws it: pen-down moves through four-digit coordinates.
void BM_WriteHpgl(benchmark::State& state) {
  const double shrink = state.range(0) == 0 ? 1.0 : 0.5;
  constexpr int Commands = 100000;
  std::vector<PlotPoint> points(Commands);
  for (int i = 0; i < Commands; ++i) {
    points[static_cast<std::size_t>(i)] =
        PlotPoint{2603 + (i * 7) % 6000, 2321 + static_cast<int>(1386 + 1386 * std::sin(i * 0.01))};
  }
  std::size_t bytes = 0;
  char number[16];
  for (const PlotPoint& p : points) {
    bytes += 6 + FormatPlotNumber(p.x * shrink, number) + FormatPlotNumber(p.y * shrink, number);
  }
  const std::string name = ScratchFile("output-bench");
  PlotBegin(0, 0, 10, 1, shrink, 77, name);
  for (auto _ : state) {
    for (const PlotPoint& p : points) PlotDrawAbs(p.x, p.y);
  }
  PlotEnd();
  std::remove(name.c_str());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteHpgl)->Arg(0)->Arg(1)->ArgNames({"halfShrink"});

// A spectrum of 100,000 noisy points with 10,000 curve points, on a 1600 x 1200 screen and
// into a plot file; range(0) is the smoothing interval per point (0: interpolation).
void BM_DrawSpline(benchmark::State& state) {
  setenv("KURVOMAT_MODE", "1600x1200", 1);
  if (!platform::EnterGraphics()) {
    state.SkipWithError("no graphics");
    return;
  }
  constexpr int Points = 100000;
  DisplayParams& params = TheDisplayParams();
  params.XMin = 0;
  params.XMax = 100;
  params.YMin = -2;
  params.YMax = 2;
  ThePlotArea() = PlotArea{240, 120, 1440, 960};
  Spectrum spectrum;
  spectrum.Init(-1, " ", "bench.asc", 1, 2);
  unsigned noise = 12345;
  for (int i = 0; i < Points; ++i) {
    noise = noise * 1103515245u + 12345u;
    const double x = i * 0.001;
    const double y = std::sin(x) + ((noise >> 16) % 1000) / 5000.0 - 0.1;
    spectrum.Append(std::make_unique<DataPoint>(x, y, 1.0));
  }
  spectrum.splinePoints = 10000;
  spectrum.smoothing = state.range(0) * 0.0033 * Points;  // about the noise's sum of squares
  const std::string name = ScratchFile("spline-bench");
  PlotBegin(params.XMin, params.YMin, params.XMax, params.YMax, 1.0, 77, name);
  for (auto _ : state) DrawSpline(spectrum);
  PlotEnd();
  std::remove(name.c_str());
  spectrum.Done();
  platform::LeaveGraphics();
  state.SetItemsProcessed(state.iterations() * Points);
}
BENCHMARK(BM_DrawSpline)->Arg(0)->Arg(1)->ArgNames({"smoothing"})->Unit(benchmark::kMillisecond);

// The fit alone, without drawing.
void BM_SmoothSpline(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<long double> x(n), y(n), w(n, 1.0L);
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = i * 0.001L;
    y[i] = std::sin(x[i]) + ((i * 7919) % 1000) / 5000.0L - 0.1L;
  }
  SplineCoefficients coeff;
  for (auto _ : state) {
    SmoothSpline(x, y, w, 0.0033L * n, coeff);
    benchmark::DoNotOptimize(coeff.a.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}
BENCHMARK(BM_SmoothSpline)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
