// Benchmarks of Termwerk: a whole run of ‹[d] = [fa] - [fb]› on two files with different grids
// (in-process, console captured) at 1000 and at 1,000,000 points, and its parts: reading a
// data file, combining two spectra with interpolation, printing the result file's text, and
// printing numbers in the result form.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "termwerk/calc_console.h"
#include "termwerk/calc_run.h"
#include "termwerk/evaluator.h"
#include "termwerk/operand_loader.h"
#include "termwerk/result_writer.h"
#include "termwerk/sci_text.h"

namespace {

// A scratch directory, the current directory while the benchmarks run, with pairs of files
// a<n>.asc (x = 0, 0.1, ... scaled to n points over the same range) and b<n>.asc (shifted and
// slightly wider spaced), written on first use.
class Files {
 public:
  Files() {
    dir_ = std::filesystem::temp_directory_path() / ("termwerk-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  ~Files() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }

  // The names of the pair for n points, without ".asc".
  std::pair<std::string, std::string> Pair(long n) {
    const std::string a = "a" + std::to_string(n), b = "b" + std::to_string(n);
    if (!written_[n]) {
      const double step = 100.0 / static_cast<double>(n);
      Write(a + ".asc", n, 0.0, step);
      Write(b + ".asc", n, 0.37 * step, 1.013 * step);
      written_[n] = true;
    }
    return {a, b};
  }

 private:
  static void Write(const std::string& name, long n, double start, double step) {
    std::FILE* out = std::fopen(name.c_str(), "w");
    std::fputs("# x y\n", out);
    for (long i = 0; i < n; ++i) {
      const double x = start + static_cast<double>(i) * step;
      std::fprintf(out, "%.7g\t%.6g\n", x, std::sin(x) * 100 + x);
    }
    std::fclose(out);
  }
  std::filesystem::path dir_, previous_;
  std::map<long, bool> written_;
};

Files& TheFiles() {
  static Files files;
  return files;
}

// The console goes to a string while alive.
class QuietConsole {
 public:
  QuietConsole() { termwerk::SetConsoleCapture(&capture_); }
  ~QuietConsole() { termwerk::SetConsoleCapture(nullptr); }
  void Clear() { sink_.clear(); }

 private:
  std::string sink_;
  termwerk::ConsoleCapture capture_{&sink_, {}};
};

std::unique_ptr<termwerk::PointArray> Load(const std::string& name) {
  termwerk::OperandSpec spec;
  spec.source = termwerk::OperandSource::File;
  spec.fileName = name + ".asc";
  return termwerk::LoadOperand(spec);
}

void BM_WholeRun(benchmark::State& state) {
  const auto [a, b] = TheFiles().Pair(state.range(0));
  QuietConsole console;
  const termwerk::Arguments args = {"[d]", "=", "[f" + a + "]", "-", "[f" + b + "]"};
  for (auto _ : state) {
    console.Clear();
    int status = termwerk::RunCalculator(args);
    benchmark::DoNotOptimize(status);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WholeRun)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ReadSpectrumFile(benchmark::State& state) {
  const auto [a, b] = TheFiles().Pair(state.range(0));
  QuietConsole console;
  termwerk::OperandSpec spec;
  spec.source = termwerk::OperandSource::File;
  spec.fileName = a + ".asc";
  auto array = termwerk::NewPointArray();
  for (auto _ : state) {
    console.Clear();
    termwerk::ReadSpectrumFile(spec, *array);
    benchmark::DoNotOptimize(array->Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadSpectrumFile)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The overlap rule with interpolation in one pass, b's grid with a interpolated.
void BM_CombineSpectra(benchmark::State& state) {
  const auto [a, b] = TheFiles().Pair(state.range(0));
  std::unique_ptr<termwerk::PointArray> l, r;
  {
    QuietConsole console;
    l = Load(a);
    r = Load(b);
  }
  termwerk::PointArray result;
  for (auto _ : state) {
    termwerk::CombineSpectra(termwerk::ArithOp::Sub, *l, *r, result);
    benchmark::DoNotOptimize(result.Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CombineSpectra)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_ResultFileText(benchmark::State& state) {
  const auto [a, b] = TheFiles().Pair(state.range(0));
  std::unique_ptr<termwerk::PointArray> points;
  {
    QuietConsole console;
    points = Load(a);
  }
  const std::vector<std::string> assignment = {"[d]=[fa]-[fb]"};
  for (auto _ : state) {
    std::string text = termwerk::ResultFileText(assignment, *points);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResultFileText)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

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
