// Presenting costs nothing while the program works: drawing and console calls with the window
// backend active against headless, and the cost of looking for a key.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/backends/window_module.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace {

// The window runs on SDL's dummy video driver, so no display is needed.
bool UseVideo(bool window, benchmark::State& state) {
  std::string message;
  if (!window) return platform::SelectBackend("headless", nullptr, message);
  if (!platform::WindowBackendBuilt()) {
    state.SkipWithError("built without SDL2");
    return false;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (!platform::SelectBackend("window", platform::LoadWindowModule, message)) {
    state.SkipWithError(message.c_str());
    return false;
  }
  platform::ActiveBackend().PresentNow();  // the window exists before timing starts
  return true;
}

void DrawingCalls(benchmark::State& state, bool window) {
  if (!UseVideo(window, state)) return;
  setenv("KURVOMAT_MODE", "1600x1200", 1);
  platform::EnterGraphics();
  platform::TextMode(platform::TextModeColor80);
  long presentsBefore = platform::ActiveBackend().PresentCount();
  int i = 0;
  for (auto _ : state) {
    // One unit: a line, a pixel and a console character, as the programs mix them.
    platform::SetColor(i & 15);
    platform::Line(i % 1600, 0, 1599 - i % 1600, 1199);
    platform::PutPixel(i % 1600, i % 1200, 14);
    platform::Write("x");
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["presents"] =
      static_cast<double>(platform::ActiveBackend().PresentCount() - presentsBefore);
  platform::LeaveGraphics();
  platform::InstallBackend(nullptr);
}

void BM_DrawHeadless(benchmark::State& state) { DrawingCalls(state, false); }
void BM_DrawWindow(benchmark::State& state) { DrawingCalls(state, true); }
BENCHMARK(BM_DrawHeadless);
BENCHMARK(BM_DrawWindow);

void KeyLookups(benchmark::State& state, bool window) {
  if (!UseVideo(window, state)) return;
  long presentsBefore = platform::ActiveBackend().PresentCount();
  for (auto _ : state) benchmark::DoNotOptimize(platform::KeyPressed());
  state.counters["presents"] =
      static_cast<double>(platform::ActiveBackend().PresentCount() - presentsBefore);
  platform::InstallBackend(nullptr);
}

void BM_KeyPressedHeadless(benchmark::State& state) { KeyLookups(state, false); }
void BM_KeyPressedWindow(benchmark::State& state) { KeyLookups(state, true); }
BENCHMARK(BM_KeyPressedHeadless);
BENCHMARK(BM_KeyPressedWindow);

// One frame of the largest mode, for scale: what a present at a wait costs.
void BM_PresentFrame1600x1200(benchmark::State& state) {
  if (!UseVideo(true, state)) return;
  setenv("KURVOMAT_MODE", "1600x1200", 1);
  platform::EnterGraphics();
  int i = 0;
  for (auto _ : state) {
    platform::PutPixel(i++ % 1600, 0, 15);  // a changed picture, so the frame is sent
    platform::ActiveBackend().PresentNow();
  }
  state.SetItemsProcessed(state.iterations());
  platform::LeaveGraphics();
  platform::InstallBackend(nullptr);
}
BENCHMARK(BM_PresentFrame1600x1200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
