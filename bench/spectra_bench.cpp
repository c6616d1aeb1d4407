// Reading a large data file into one spectrum, against parsing its numbers alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kurvomat/spectra/data_reader.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program.h"

namespace {

constexpr int Lines = 1000000;

// One million lines "x y1 y2" (about 41 MB), written once.
const std::string& DataFile() {
  static const std::string path = [] {
    const auto file = std::filesystem::temp_directory_path() / "kurvomat_spectra_bench.asc";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    char line[96];
    for (int i = 0; i < Lines; ++i) {
      const double x = i * 0.001;
      const int n = std::snprintf(line, sizeof line, "%.6f %.8e %.8e\n", x, x * x - 3.5,
                                  1.0 / (1.0 + x));
      std::fwrite(line, 1, static_cast<std::size_t>(n), out);
    }
    std::fclose(out);
    return file.string();
  }();
  return path;
}

std::string FileContent() {
  std::ifstream in(DataFile(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Resident memory of the process in bytes.
std::size_t Resident() {
  std::ifstream statm("/proc/self/statm");
  std::size_t size = 0;
  std::size_t resident = 0;
  statm >> size >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void ReadInto(benchmark::State& state, int yColumn) {
  kurvomat::ReaderSettings settings;
  settings.filePattern = DataFile();
  settings.xColumn = 1;
  settings.yColumn = static_cast<std::int16_t>(yColumn);
  settings.columnsToRead = static_cast<std::int16_t>(yColumn);
  kurvomat::SpectrumTable table;
  double bytesPerPoint = 0;
  for (auto _ : state) {
    table.Init();  // frees the points of the previous pass
    const std::size_t before = Resident();
    kurvomat::ReadDataFiles(settings, table);
    bytesPerPoint = static_cast<double>(Resident() - before) / table.Slot(1).Count();
    benchmark::DoNotOptimize(table.Slot(1).LastNode());
  }
  state.counters["bytes_per_point"] = bytesPerPoint;
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(DataFile())));
}

// Default columns x 1 and y 2: the third number of a line is never looked at.
void BM_ReadDataFileColumns1And2(benchmark::State& state) { ReadInto(state, 2); }
// y from column 3: every number of the file is converted.
void BM_ReadDataFileColumns1And3(benchmark::State& state) { ReadInto(state, 3); }

// The floor: std::from_chars over the numbers of the file in memory, nothing else.
void ParseOnly(benchmark::State& state, int perLine) {
  const std::string content = FileContent();
  for (auto _ : state) {
    const char* p = content.data();
    const char* end = p + content.size();
    double sum = 0;
    while (p < end) {
      for (int k = 0; k < 3; ++k) {
        double v = 0;
        if (k < perLine) {
          p = std::from_chars(p, end, v).ptr;
          sum += v;
        } else {
          while (*p != ' ' && *p != '\n') ++p;
        }
        ++p;  // the blank or the line end
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(content.size()));
}

// The reader's own number syntax over the same lines in memory (no file, no points).
void BM_NextNumberOnly(benchmark::State& state) {
  const std::string content = FileContent();
  for (auto _ : state) {
    const char* p = content.data();
    const char* end = p + content.size();
    double sum = 0;
    while (p < end) {
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', end - p));
      std::string_view line(p, nl - p);
      for (int k = 0; k < 3; ++k) {
        double v = 0;
        kurvomat::NextNumber(line, '.', v);
        sum += v;
      }
      p = nl + 1;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(content.size()));
}

void BM_FromCharsTwoNumbersPerLine(benchmark::State& state) { ParseOnly(state, 2); }
void BM_FromCharsThreeNumbersPerLine(benchmark::State& state) { ParseOnly(state, 3); }

// The memory side of a read: a million points made, appended and freed again.
void BM_AppendAndFreeMillionPoints(benchmark::State& state) {
  for (auto _ : state) {
    kurvomat::Spectrum spectrum;
    for (int i = 0; i < Lines; ++i) {
      spectrum.Append(std::make_unique<kurvomat::DataPoint>(i, i, 1.0));
    }
    benchmark::DoNotOptimize(spectrum.LastNode());
  }
}

// Emptying the table of 40 x 25,000 points at the end of a run or before a graphic is loaded:
// node by node (the list's own loop), or in whole chunks when the table holds every point.
void EmptyTableBenchmark(benchmark::State& state, bool wholeChunks) {
  kurvomat::SpectrumTable table;
  for (auto _ : state) {
    state.PauseTiming();
    for (int slot = 1; slot <= 40; ++slot) {
      for (int i = 0; i < 25000; ++i) {
        table.Slot(slot).Append(std::make_unique<kurvomat::DataPoint>(i, slot, 1.0));
      }
    }
    state.ResumeTiming();
    if (wholeChunks) {
      table.Done();
    } else {
      for (kurvomat::Spectrum& slot : table.slots) static_cast<kurvomat::ObjList&>(slot).Done();
    }
  }
}
void BM_EmptyTableNodeByNode(benchmark::State& state) { EmptyTableBenchmark(state, false); }
void BM_EmptyTableInWholeChunks(benchmark::State& state) { EmptyTableBenchmark(state, true); }

// What the reader does every 4096 used lines: the free-memory line on the console. A million
// lines rewrite it 245 times; multiply to compare with a whole read.
void BM_ProgressLineRewrite(benchmark::State& state) {
  for (auto _ : state) {
    platform::GotoXY(1, 2);
    std::string text = "Freier Speicher: " + std::to_string(platform::MemAvail()) + " Bytes";
    platform::Write(text);
    platform::ClrEol();
  }
}

BENCHMARK(BM_ReadDataFileColumns1And2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDataFileColumns1And3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextNumberOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromCharsTwoNumbersPerLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromCharsThreeNumbersPerLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendAndFreeMillionPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyTableNodeByNode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyTableInWholeChunks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgressLineRewrite);

}  // namespace

BENCHMARK_MAIN();
