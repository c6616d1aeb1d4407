// Storing and restoring a saved graphic of 40 spectra of 25,000 points each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kurvomat/render/display_params.h"
#include "kurvomat/spectra/obj_list.h"
#include "kurvomat/spectra/spectrum.h"
#include "kurvomat/storage/graphic_file.h"

namespace {

constexpr int PointsPerSpectrum = 25000;

// Both benchmarks go through this one path, so the file size each reads after its loop is that of
// the graphic it stored or loaded.
std::string GraphicPath() {
  return (std::filesystem::temp_directory_path() / "kurvomat_storage_bench.kvg").string();
}

// Slots count from 1, and count is set directly here. x runs from 0 to 12499.5 in steps of 0.5,
// and y falls as s / (i + 1): spectrum 3 begins 3, 1.5, 1.
void Fill(kurvomat::SpectrumTable& table) {
  table.count = kurvomat::MaxSpectra;
  for (int s = 1; s <= kurvomat::MaxSpectra; ++s) {
    kurvomat::Spectrum& spectrum = table.Slot(s);
    spectrum.Init(-1, "*", "spektrum" + std::to_string(s) + ".asc", 1, 2);
    for (int i = 0; i < PointsPerSpectrum; ++i) {
      spectrum.Append(std::make_unique<kurvomat::DataPoint>(i * 0.5, s * 1.0 / (i + 1), 1.0));
    }
  }
}

void BM_StoreGraphic(benchmark::State& state) {
  kurvomat::SpectrumTable table;
  Fill(table);
  kurvomat::DisplayParams params;
  kurvomat::ObjList annotations;
  const std::string path = GraphicPath();
  for (auto _ : state) {
    benchmark::DoNotOptimize(kurvomat::StoreGraphic(path, table, params, annotations));
  }
  // Each pass stores the same unchanged table, so one file size times the iterations gives the
  // total.
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

// Writes its own file first, so it can run without the store benchmark.
void BM_RestoreGraphic(benchmark::State& state) {
  const std::string path = GraphicPath();
  {
    // This table lives only in the inner block, so its points are freed before timing starts.
    kurvomat::SpectrumTable table;
    Fill(table);
    kurvomat::DisplayParams params;
    kurvomat::ObjList annotations;
    // A true result means the store failed.
    if (kurvomat::StoreGraphic(path, table, params, annotations)) {
      state.SkipWithError("cannot write the graphic");
      return;
    }
  }
  // Starts without points, so the first pass has none to free.
  kurvomat::SpectrumTable table;
  kurvomat::DisplayParams params;
  kurvomat::ObjList annotations;
  for (auto _ : state) {
    // Loading replaces the points of the previous pass, so their freeing is timed too.
    benchmark::DoNotOptimize(kurvomat::RestoreGraphic(path, false, table, params, annotations));
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

BENCHMARK(BM_StoreGraphic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreGraphic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
