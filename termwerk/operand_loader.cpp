// LoadOperand, ReadSpectrumFile, MakeConstantField, ReverseIfDescending.
#include "termwerk/operand_loader.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/files.h"
#include "termwerk/calc_console.h"
#include "termwerk/expr_buffer.h"
#include "termwerk/number_text.h"
#include "termwerk/sci_text.h"
#include "termwerk/stop.h"

namespace termwerk {

namespace {

std::string RightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Lines whose length tells how many points a file holds.
constexpr long SampleLines = 16;

// Room for the points of a file of `fileSize` bytes whose first SampleLines lines took
// `sampleBytes`, so that the array is not moved as it grows. A guess too small only means
// growing as before; one that memory refuses is not taken.
void ReserveForFile(PointArray& array, std::int64_t fileSize, std::size_t sampleBytes, int lineStep) {
  if (fileSize <= 0 || sampleBytes == 0) return;
  const auto size = static_cast<std::uint64_t>(fileSize);
  const std::uint64_t lines = size * SampleLines / sampleBytes;
  // A sixteenth more for lines that grow longer further on; never more than a data line of
  // two bytes ("0" and its end) would allow.
  const std::uint64_t points = std::min(lines + lines / 16 + 1, size / 2 + 1) /
                               static_cast<std::uint64_t>(lineStep);
  try {
    array.points.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(points, array.points.max_size())));
  } catch (const std::bad_alloc&) {
    // Grown as it comes instead; a file larger than memory still ends where it ended.
  }
}

}  // namespace

void ReadSpectrumFile(const OperandSpec& spec, PointArray& array) {
  const std::string shown = platform::NameToCp437(spec.fileName);
  Out("Eingabedatei : " + RightAligned(shown, 12) + "  x" +
      std::to_string(spec.xColumn) + "  y" + std::to_string(spec.yColumn) + "  i" +
      std::to_string(spec.lineStep));
  platform::TextReader reader;
  if (reader.Open(spec.fileName) != platform::DosError::None) {
    OutLn();
    Stop("Fehler beim Lesen der Datei " + shown);
  }
  const int lastField = std::max(spec.xColumn, spec.yColumn);
  array.points.clear();
  long total = 0;
  long lineNumber = 0;
  int untilUsed = spec.lineStep;  // data lines until the next used one, counting this one
  std::size_t sampleBytes = 0;
  std::string_view rest;
  while (reader.ReadLine(rest)) {
    ++lineNumber;
    if (lineNumber <= SampleLines) {
      sampleBytes += rest.size() + 1;
      if (lineNumber == SampleLines) ReserveForFile(array, reader.Size(), sampleBytes, spec.lineStep);
    }
    std::size_t start = 0;
    while (start < rest.size() && (rest[start] == ' ' || rest[start] == '\t')) ++start;
    if (start == rest.size() || rest[start] == '#') continue;
    rest.remove_prefix(start);
    ++total;
    if (--untilUsed > 0) continue;
    untilUsed = spec.lineStep;
    StoredFields fields;
    if (!ScanDataLine(rest, spec.xColumn, spec.yColumn, fields)) {
      Stop("Unzul\x84ssiges Zeichen in Zeile " + std::to_string(lineNumber));
    }
    if (fields.fields < lastField) Stop("Werte f\x81r x-Spalte oder y-Spalte falsch");
    if (fields.overflow) Stop("Zahl au\xE1" "erhalb des Zahlenbereichs in Zeile " + std::to_string(lineNumber));
    // A file larger than memory ends in std::bad_alloc here, which the run reports. The point
    // is written in its place: one put together first and copied would wait on its bytes.
    Point& point = array.points.emplace_back();
    point.x = Real48::FromRounded(fields.x);
    point.y = Real48::FromRounded(fields.y);
  }
  reader.Close();
  OutLn("  ( " + std::to_string(array.Count()) + " Werte, gesamt " + std::to_string(total) +
        " Werte )");
}

void MakeConstantField(OperandSpec& spec, PointArray& array) {
  if (spec.xStart.Value() > spec.xEnd.Value()) std::swap(spec.xStart, spec.xEnd);
  const long double start = spec.xStart.Value();
  const long double end = spec.xEnd.Value();
  const long double smallest = (end - start) / 999;
  if (spec.xDelta.Value() == 0 || spec.xDelta.Value() < smallest) {
    spec.xDelta = Real48::FromFitting(smallest);
  }
  const long double delta = spec.xDelta.Value();
  array.points.clear();
  array.points.push_back(Point{spec.xStart, spec.xStart});
  while (array.Count() < FixedPointCount && array.points.back().x.Value() < end) {
    const long double next = start + static_cast<long double>(array.Count()) * delta;
    bool overflow = false;
    Real48 x = Real48::Round(next, overflow);
    if (overflow) Stop("Zahl au\xE1" "erhalb des Zahlenbereichs bei " + SciText(next, 23));
    array.points.push_back(Point{x, x});
  }
  std::string countText = RightAligned(std::to_string(array.Count()), 4);
  OutLn("Feld  x = ( " + SciText(start, 8) + " bis " + SciText(end, 8) + " delta " +
        SciText(delta, 8) + " , " + countText + " Werte )");
}

void ReverseIfDescending(PointArray& array) {
  if (array.Count() < 2) return;
  if (array.points.back().x.Value() < array.points.front().x.Value()) {
    std::reverse(array.points.begin(), array.points.end());
  }
}

std::unique_ptr<PointArray> LoadOperand(OperandSpec& spec) {
  auto array = NewPointArray();
  if (spec.source == OperandSource::ConstField) {
    MakeConstantField(spec, *array);
  } else {
    ReadSpectrumFile(spec, *array);
    ReverseIfDescending(*array);
  }
  return array;
}

}  // namespace termwerk
