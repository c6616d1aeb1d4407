// Benchmarks of Termwerk: a whole run of ‹[d] = [fa] - [fb]› on two 1000-point files with
// different grids (in-process, console captured), and its two heavy parts, reading a data
// file and printing numbers in the result form.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "termwerk/calc_console.h"
#include "termwerk/calc_run.h"
#include "termwerk/operand_loader.h"
#include "termwerk/sci_text.h"

namespace {

// A scratch directory with fa.asc (x = 0, 0.1, ...) and fb.asc (x = 0.037, 0.1013, ...),
// 1000 points each, that is the current directory while the benchmarks run.
class Files {
 public:
  Files() {
    dir_ = std::filesystem::temp_directory_path() / ("termwerk-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    Write("fa.asc", 0.0, 0.1);
    Write("fb.asc", 0.037, 0.1013);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  ~Files() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }

 private:
  void Write(const std::string& name, double start, double step) {
    std::ofstream out(dir_ / name);
    out << "# x y\n";
    for (int i = 0; i < 1000; ++i) {
      double x = start + i * step;
      out << x << '\t' << std::sin(x) * 100 + x << '\n';
    }
  }
  std::filesystem::path dir_, previous_;
};

Files& TheFiles() {
  static Files files;
  return files;
}

void BM_WholeRun(benchmark::State& state) {
  TheFiles();
  std::string sink;
  termwerk::ConsoleCapture capture{&sink, {}};
  termwerk::SetConsoleCapture(&capture);
  const termwerk::Arguments args = {"[d]", "=", "[ffa]", "-", "[ffb]"};
  for (auto _ : state) {
    sink.clear();
    int status = termwerk::RunCalculator(args);
    benchmark::DoNotOptimize(status);
  }
  termwerk::SetConsoleCapture(nullptr);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMicrosecond);

void BM_ReadSpectrumFile(benchmark::State& state) {
  TheFiles();
  std::string sink;
  termwerk::ConsoleCapture capture{&sink, {}};
  termwerk::SetConsoleCapture(&capture);
  termwerk::OperandSpec spec;
  spec.source = termwerk::OperandSource::File;
  spec.fileName = "fa.asc";
  auto array = termwerk::NewPointArray();
  for (auto _ : state) {
    sink.clear();
    termwerk::ReadSpectrumFile(spec, *array);
    benchmark::DoNotOptimize(array->count);
  }
  termwerk::SetConsoleCapture(nullptr);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ReadSpectrumFile)->Unit(benchmark::kMicrosecond);

void BM_SciText(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  std::vector<long double> values;
  for (int i = 0; i < 2000; ++i) values.push_back(std::sin(i * 0.37L) * std::pow(10.0L, i % 40 - 20));
  for (auto _ : state) {
    for (long double v : values) benchmark::DoNotOptimize(termwerk::SciText(v, width));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}
BENCHMARK(BM_SciText)->Arg(8)->Arg(14)->Arg(23)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
