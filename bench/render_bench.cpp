// Benchmarks of whole drawing passes as the main loop runs them (frame, spectra, annotations,
// end of the plot): 40 spectra of 25,000 points on a 640 x 480 screen, with and without a
// plot file.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include <unistd.h>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/annotation_list.h"
#include "kurvomat/output/plot_device.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_frame.h"
#include "kurvomat/render/screen_line_cache.h"
#include "kurvomat/render/spectrum_drawing.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/graphics.h"

namespace {

using namespace kurvomat;

constexpr int Spectra = 40;
constexpr int PointsPerSpectrum = 25000;

// Noisy spectra across the whole plot, as measured data look: random walks around offset
// baselines, every spectrum with its own line type.
void LoadSpectra() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  std::mt19937 random(12345);
  std::normal_distribution<double> noise(0.0, 0.01);
  SpectrumTable& table = TheSpectrumTable();
  for (int i = 1; i <= Spectra; ++i) {
    Spectrum& s = table.Slot(i);
    s.Init(static_cast<std::int16_t>(i % 8 - 1), " ", "spektrum_" + std::to_string(i) + ".asc",
           1, 2);
    double y = i / 40.0;
    for (int k = 0; k < PointsPerSpectrum; ++k) {
      y += noise(random);
      s.Append(std::make_unique<DataPoint>(k * 0.004, y, 1.0));
    }
  }
  table.count = Spectra;
  DisplayParams& p = TheDisplayParams();
  p.XMin = 0;
  p.XMax = 100;
  p.XTickStart = 0;
  p.XTickStep = 20;
  p.XMinorTicks = 3;
  p.YMin = -1;
  p.YMax = 2;
  p.YTickStart = -1;
  p.YTickStep = 0.5;
  p.YDecimals = 1;
  p.XLabel = "Zeit [s]";
  p.YLabel = "Signal [V]";
  ObjList& list = TheAnnotationList();
  list.Append(std::make_unique<TextLabel>(50.0, 1.8, 0.0, 0, 0, "Messreihe 7^b^"));
  list.Append(std::make_unique<XValueMark>(20.0, 1.5, 1.5707963, 0, 1, "20"));
  list.Append(std::make_unique<Arrow>(70.0, 1.5, -0.7, 0, 0, ""));
}

void EnterScreen() {
  setenv("KURVOMAT_MODE", "vga", 1);
  if (!platform::InGraphics()) platform::EnterGraphics();
}

// The area the main loop offers on 640 x 480.
void Pass(const std::string& plotName) {
  DrawPlotFrame(TheDisplayParams(), 96, 48, 576, 384, plotName);
  DrawAllSpectra();
  HighlightAll(TheAnnotationList());
  PlotAll(TheAnnotationList());
  PlotEnd();
}

// kept:1 is a redraw with the lines kept from the pass before; kept:0 drops them before every
// pass: the first drawing after a change, which walks every point (and records the lines for
// the next redraw).
void BM_DrawingPassScreenOnly(benchmark::State& state) {
  EnterScreen();
  LoadSpectra();
  const bool kept = state.range(0) != 0;
  for (auto _ : state) {
    if (!kept) TheScreenLineCache().Clear();
    Pass("");
    benchmark::DoNotOptimize(platform::FrameBuffer().data());
  }
  state.SetItemsProcessed(state.iterations() * Spectra * PointsPerSpectrum);
}
BENCHMARK(BM_DrawingPassScreenOnly)->ArgName("kept")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The redraw after Del of 40 files drawn as thin solid lines (the program's default line
// type): 1 with the lines kept from the pass before, 0 with nothing kept.
void BM_SolidSpectraRedraw(benchmark::State& state) {
  EnterScreen();
  LoadSpectra();
  const bool kept = state.range(0) != 0;
  SpectrumTable& table = TheSpectrumTable();
  std::array<std::int16_t, Spectra> styles{};
  for (int i = 1; i <= Spectra; ++i) {
    styles[i - 1] = std::exchange(table.Slot(i).lineStyle, std::int16_t{-1});
  }
  for (auto _ : state) {
    if (!kept) TheScreenLineCache().Clear();
    Pass("");
    benchmark::DoNotOptimize(platform::FrameBuffer().data());
  }
  for (int i = 1; i <= Spectra; ++i) table.Slot(i).lineStyle = styles[i - 1];
  state.SetItemsProcessed(state.iterations() * Spectra * PointsPerSpectrum);
}
BENCHMARK(BM_SolidSpectraRedraw)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The plot file is written as the program writes it: to a temporary file that is synced and
// renamed over the last one at the end. On a disk the sync's wait is part of the time; in
// memory (/dev/shm) it is not, which shows the drawing's own share.
void PlotPassBenchmark(benchmark::State& state, const std::filesystem::path& base) {
  EnterScreen();
  LoadSpectra();
  const std::filesystem::path dir = base / ("render_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string name = (dir / "pass.plt").string();
  for (auto _ : state) {
    Pass(name);
  }
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(name));
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["plot_file_MB"] = static_cast<double>(bytes) / 1e6;
  std::filesystem::remove_all(dir);
}

void BM_DrawingPassWithPlotFileOnDisk(benchmark::State& state) {
  PlotPassBenchmark(state, std::filesystem::temp_directory_path());
}
BENCHMARK(BM_DrawingPassWithPlotFileOnDisk)->Unit(benchmark::kMillisecond);

void BM_DrawingPassWithPlotFileInMemory(benchmark::State& state) {
  if (!std::filesystem::is_directory("/dev/shm")) {
    state.SkipWithError("no /dev/shm");
    return;
  }
  PlotPassBenchmark(state, "/dev/shm");
}
BENCHMARK(BM_DrawingPassWithPlotFileInMemory)->Unit(benchmark::kMillisecond);

}  // namespace

// One dense spectrum drawn as a thin solid line: a million noisy points over 480 pixel
// columns, about two thousand a column, as a long measurement gives. The second argument: 1
// redraws from the kept line (nothing changed between draws), 0 drops it before every draw.
void BM_DenseSolidSpectrumOnScreen(benchmark::State& state) {
  EnterScreen();
  LoadSpectra();
  const auto points = static_cast<int>(state.range(0));
  const bool kept = state.range(1) != 0;
  Spectrum s;
  s.Init(-1, " ", "dicht.asc", 1, 2);
  std::mt19937 random(777);
  std::normal_distribution<double> noise(0.0, 0.01);
  double y = 0.5;
  for (int k = 0; k < points; ++k) {
    y += noise(random);
    s.Append(std::make_unique<DataPoint>(k * (100.0 / points), y, 1.0));
  }
  DrawPlotFrame(TheDisplayParams(), 96, 48, 576, 384, "");
  platform::SetColor(2);
  for (auto _ : state) {
    if (!kept) TheScreenLineCache().Clear();
    DrawSpectrum(s);
    benchmark::DoNotOptimize(platform::FrameBuffer().data());
  }
  state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_DenseSolidSpectrumOnScreen)
    ->ArgNames({"points", "kept"})
    ->ArgsProduct({{25000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
