// The window's answer to the user: from a pointer motion (or a crosshair key) to the presented
// frame, and from a key that redraws (a zoom, Backspace, Del) to the presented frame, with one
// spectrum of 1,000,000 points and with 40 spectra of 25,000 points; and what presenting costs
// in a window maximised on a 1920 x 1080 display.
//
// With DISPLAY set the window opens on that display (bench/window_response.sh runs a virtual
// 1920 x 1080 one); otherwise on SDL's dummy driver, and the maximised case is skipped.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "kurvomat/editing/annotation_commands.h"
#include "kurvomat/editing/crosshair.h"
#include "kurvomat/editing/readout.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/shell/main_loop.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/backend.h"
#include "platform/backend_test_hooks.h"
#include "platform/backends/window_module.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace {

using namespace kurvomat;

bool OpenWindow(benchmark::State& state) {
  if (!platform::WindowBackendBuilt()) {
    state.SkipWithError("built without SDL2");
    return false;
  }
  if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("KURVOMAT_MODE", "vga", 1);
  std::string message;
  if (!platform::SelectBackend("window", platform::LoadWindowModule, message)) {
    state.SkipWithError(message.c_str());
    return false;
  }
  platform::EnterGraphics();
  platform::ActiveBackend().PresentNow();
  return true;
}

// count spectra of points each, random walks across x 0..100, y -1..2.
void LoadSpectra(int count, int points) {
  SpectrumTable& table = TheSpectrumTable();
  table.Done();
  table.Init();
  std::mt19937 random(12345);
  std::normal_distribution<double> noise(0.0, 0.01);
  for (int i = 1; i <= count; ++i) {
    Spectrum& s = table.Slot(i);
    s.Init(static_cast<std::int16_t>(i % 8 - 1), " ", "spektrum_" + std::to_string(i) + ".asc",
           1, 2);
    double y = i / 40.0;
    for (int k = 0; k < points; ++k) {
      y += noise(random);
      s.Append(std::make_unique<DataPoint>(k * 100.0 / points, y, 1.0));
    }
  }
  table.count = static_cast<std::int16_t>(count);
  DisplayParams& p = TheDisplayParams();
  p.XMin = 0;
  p.XMax = 100;
  p.XTickStart = 0;
  p.XTickStep = 20;
  p.YMin = -1;
  p.YMax = 2;
  p.YTickStart = -1;
  p.YTickStep = 0.5;
}

void Scene(benchmark::State& state) {
  if (state.range(0) == 1) {
    LoadSpectra(1, 1000000);
  } else {
    LoadSpectra(40, 25000);
  }
  ClearScreen();
  DrawingPass();
}

// One pointer motion as the positioning loop answers it: the crosshair off, moved to the
// pixel under the pointer, on again, the readout rewritten, and the frame presented.
void BM_PointerMotionToFrame(benchmark::State& state) {
  if (!OpenWindow(state)) return;
  Scene(state);
  const PlotArea& area = ThePlotArea();
  Crosshair& cursor = TheCrosshair();
  cursor.x = ScreenToAxisX(0);
  cursor.y = ScreenToAxisY(0);
  ToggleCrosshair(true);
  std::string readout;
  int i = 0;
  for (auto _ : state) {
    const auto px = static_cast<std::int16_t>(i % area.Width());
    const auto py = static_cast<std::int16_t>((i * 7) % area.Height());
    ++i;
    ToggleCrosshair(false);
    cursor.x = ScreenToAxisX(px);
    cursor.y = ScreenToAxisY(py);
    ToggleCrosshair(true);
    ShowReadout(readout, cursor.x, cursor.y);
    platform::ActiveBackend().PresentNow();
  }
  ToggleCrosshair(false);
  platform::InstallBackend(nullptr);
}
BENCHMARK(BM_PointerMotionToFrame)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond);

// A key that redraws the plot (a zoom, Backspace, Del): the screen cleared, the whole pass
// drawn, the frame presented.
void BM_RedrawToFrame(benchmark::State& state) {
  if (!OpenWindow(state)) return;
  Scene(state);
  for (auto _ : state) {
    ClearScreen();
    DrawingPass();
    platform::ActiveBackend().PresentNow();
  }
  platform::InstallBackend(nullptr);
}
BENCHMARK(BM_RedrawToFrame)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond);

// Presenting a changed 640 x 480 picture into a window of 1920 x 1080 (zoom 2, letterboxed),
// as after a maximise.
void BM_PresentMaximised1920x1080(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("needs a display (bench/window_response.sh)");
    return;
  }
  if (!OpenWindow(state)) return;
  std::system("xdotool search --name '^Kurvomat$' windowsize 1920 1080 >/dev/null 2>&1");
  int w = 0, h = 0;
  for (int i = 0; i < 300; ++i) {
    platform::IdleWait();
    if (platform::ActiveTestHooks()->WindowSize(w, h) && w == 1920 && h == 1080) break;
  }
  if (w != 1920 || h != 1080) {
    state.SkipWithError("the window could not be made 1920 x 1080");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    platform::PutPixel(i++ % 640, 0, 15);  // a changed picture, so the frame is sent
    platform::ActiveBackend().PresentNow();
  }
  platform::InstallBackend(nullptr);
}
BENCHMARK(BM_PresentMaximised1920x1080)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
