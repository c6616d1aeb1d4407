// Speed of the graphics rasteriser on a 640 x 480 screen: a million short segments of mixed
// styles, thickness and write mode (the load of a dense spectrum), clearing, polygon fills.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/graphics.h"

namespace {

struct Segment {
  int x1, y1, x2, y2;
  platform::LineStyle style;
  int thickness;
  platform::WriteMode mode;
};

std::vector<Segment> ShortSegments(int count) {
  std::mt19937 random(42);
  std::uniform_int_distribution<int> x(-4, 643), y(-4, 483), delta(-8, 8), pick(0, 99);
  std::vector<Segment> segments;
  segments.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Segment s{};
    s.x1 = x(random);
    s.y1 = y(random);
    // 1 to 8 pixels long (the longer of the two spans is 0..7).
    const int dx = delta(random) % 8, dy = delta(random) % 8;
    s.x2 = s.x1 + dx;
    s.y2 = s.y1 + dy;
    const int p = pick(random);
    s.style = static_cast<platform::LineStyle>(p % 5);
    s.thickness = p < 15 ? 3 : 1;
    s.mode = p % 7 == 0 ? platform::WriteMode::Xor : platform::WriteMode::Copy;
    segments.push_back(s);
  }
  return segments;
}

void EnterVga() {
  setenv("KURVOMAT_MODE", "vga", 1);
  platform::EnterGraphics();
}

void BM_MillionShortSegments(benchmark::State& state) {
  EnterVga();
  const std::vector<Segment> segments = ShortSegments(1000000);
  platform::SetColor(11);
  for (auto _ : state) {
    for (const Segment& s : segments) {
      platform::SetLineStyle(s.style, 0x5A5A, s.thickness);
      platform::SetWriteMode(s.mode);
      platform::Line(s.x1, s.y1, s.x2, s.y2);
    }
    benchmark::DoNotOptimize(platform::FrameBuffer().data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(segments.size()));
}
BENCHMARK(BM_MillionShortSegments)->Unit(benchmark::kMillisecond);

// A polyline of a million points through a clipping viewport, as a dense spectrum is drawn.
void BM_PolylineInClippedViewport(benchmark::State& state) {
  EnterVga();
  std::vector<platform::Point> points;
  for (int i = 0; i < 1000000; ++i) {
    points.push_back({i * 480 / 1000000, static_cast<int>(170 + 200 * std::sin(i * 0.001))});
  }
  platform::SetViewPort(96, 48, 576, 384, true);
  for (auto _ : state) {
    platform::MoveTo(points[0].x, points[0].y);
    for (const platform::Point& p : points) platform::LineTo(p.x, p.y);
    benchmark::DoNotOptimize(platform::FrameBuffer().data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_PolylineInClippedViewport)->Unit(benchmark::kMillisecond);

void BM_ClearDevice(benchmark::State& state) {
  EnterVga();
  for (auto _ : state) {
    platform::ClearDevice();
    benchmark::DoNotOptimize(platform::FrameBuffer().data());
  }
  state.SetBytesProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_ClearDevice);

// A 40-point star over most of the screen, cross-hatched, with its outline.
void BM_FillPolyStar(benchmark::State& state) {
  EnterVga();
  std::vector<platform::Point> star;
  for (int i = 0; i < 40; ++i) {
    const double r = i % 2 == 0 ? 230 : 90;
    const double a = i * 3.14159265358979 / 20;
    star.push_back(
        {static_cast<int>(320 + r * std::cos(a)), static_cast<int>(240 + r * std::sin(a))});
  }
  platform::SetFillStyle(platform::FillStyle::CrossHatch, 3);
  for (auto _ : state) {
    platform::FillPoly(star);
    benchmark::DoNotOptimize(platform::FrameBuffer().data());
  }
}
BENCHMARK(BM_FillPolyStar)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
