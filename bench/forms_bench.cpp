// Speed of the number texts (the coordinate readout formats two per cursor step) and of the
// real field's conversion.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kurvomat/forms/real_field.h"
#include "kurvomat/forms/real_text.h"

namespace {

// Builds 4096 numbers before timing starts, and each benchmark then cycles through them with one
// conversion per iteration, so one item is one number. Signs alternate and the scale runs from 1
// to 2^19, which spreads the values from 0.001 at i = 0 to about -7.9e8 at i = 4079.
std::vector<double> Values() {
  std::vector<double> values;
  for (int i = 0; i < 4096; ++i) values.push_back((i % 2 ? -1.0 : 1.0) * (i * 0.37 + 0.001) * (1 << (i % 20)));
  return values;
}

void BM_SciRealText(benchmark::State& state) {
  const std::vector<double> values = Values();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kurvomat::SciRealText(values[i++ % values.size()], 14));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SciRealText);

void BM_RealText(benchmark::State& state) {
  const std::vector<double> values = Values();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kurvomat::RealText(values[i++ % values.size()], 6));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RealText);

void BM_ParseFormReal(benchmark::State& state) {
  std::vector<std::string> texts;
  // Formatting happens here, outside the timed loop, so only parsing is measured, on texts in the
  // form SciRealText gives with argument 14.
  for (double v : Values()) texts.push_back(kurvomat::SciRealText(v, 14));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kurvomat::ParseFormReal(texts[i++ % texts.size()]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseFormReal);

}  // namespace

BENCHMARK_MAIN();
