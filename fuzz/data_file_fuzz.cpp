// Fuzz target: ReadDataFiles on a file (and a second one added to it), compared with a plain
// reading of the same rules over platform::TextReader; and the reader's line source, with a
// small buffer so its refill paths are reached, compared line by line with TextReader.
// Input: four bytes of settings, then the file (split in two halves in add mode).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "kurvomat/spectra/data_reader.h"
#include "kurvomat/spectra/line_source.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/files.h"
#include "platform/program.h"

namespace {

using kurvomat::NumberResult;
using kurvomat::ReaderSettings;

struct Point {
  double x, y, sigma;
};

void CompareLineSources(const std::string& name, std::size_t bufferSize) {
  platform::TextReader text;
  if (text.Open(name) != platform::DosError::None) fuzzing::Fail("TextReader open");
  kurvomat::LineSource source(bufferSize);
  if (source.Open(name) != platform::DosError::None) fuzzing::Fail("LineSource open");
  std::string expected;
  std::string_view line;
  for (std::size_t number = 1;; ++number) {
    const bool want = text.ReadLine(expected);
    const bool got = source.Next(line);
    if (want != got || (got && line != expected)) {
      std::fprintf(stderr, "line %zu: TextReader %s \"%s\", LineSource %s \"%.*s\"\n", number,
                   want ? "gives" : "ends", want ? expected.c_str() : "", got ? "gives" : "ends",
                   got ? static_cast<int>(line.size()) : 0, got ? line.data() : "");
      fuzzing::Fail("LineSource lines differ from TextReader");
    }
    if (!got) break;
  }
}

// The used lines of one file as the reader's rules say, appended to or added into points.
// Returns the Halt code the reader must end with, or -1.
int ReferenceRead(const std::string& name, const ReaderSettings& s, bool adding,
                  std::vector<Point>& points) {
  platform::TextReader file;
  if (file.Open(name) != platform::DosError::None) return 2;
  const int columns = s.xColumn > s.yColumn ? s.xColumn : s.yColumn;
  std::size_t current = 0;
  double x = 0.0, y = 0.0;
  std::uint16_t counter = 0;
  std::string text;
  while (file.ReadLine(text)) {
    std::string_view line(text);
    kurvomat::TrimLeadingBlanks(line);
    if (++counter != s.lineStep) continue;
    counter = 0;
    if (kurvomat::IsTextLine(line, s.decimalSeparator)) continue;
    if (s.xColumn == 0) x += s.lineStep;
    if (s.yColumn == 0) y = 0.0;
    NumberResult last = NumberResult::Number;
    for (int k = 1; k <= columns; ++k) {
      double value = 0.0;
      last = kurvomat::NextNumber(line, s.decimalSeparator, value);
      if (last == NumberResult::BadNumber) return 5;
      if (last == NumberResult::NoNumber) break;
      if (k == s.xColumn) x = value;
      if (k == s.yColumn) y = value;
    }
    if (last == NumberResult::NoNumber) continue;
    if (adding) {
      if (current >= points.size()) return 7;
      points[current++].y += y;
    } else {
      points.push_back({x, y, 1.0});
    }
  }
  return -1;
}

bool SamePoints(const kurvomat::Spectrum& spectrum, const std::vector<Point>& points) {
  if (spectrum.Count() != points.size()) return false;
  std::size_t i = 0;
  for (const kurvomat::DataPoint& p : spectrum) {
    const Point& q = points[i++];
    const double sigma = p.sigma();
    if (std::memcmp(&p.x, &q.x, sizeof q.x) != 0 || std::memcmp(&p.y, &q.y, sizeof q.y) != 0 ||
        std::memcmp(&sigma, &q.sigma, sizeof q.sigma) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterScratchDir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  ReaderSettings settings;
  settings.xColumn = static_cast<std::int16_t>(data[0] % 5);
  settings.yColumn = static_cast<std::int16_t>(data[0] / 5 % 5);
  settings.columnsToRead = settings.xColumn > settings.yColumn ? settings.xColumn : settings.yColumn;
  settings.lineStep = static_cast<std::uint16_t>(1 + data[1] % 4);
  settings.binCount = static_cast<std::uint16_t>(1 + (data[1] >> 2) % 6);
  settings.decimalSeparator = (data[2] & 1) != 0 ? ',' : '.';
  const bool addSecond = (data[2] & 2) != 0;
  const std::size_t bufferSize = 1 + data[3] * 4u;
  std::string_view content = fuzzing::AsText(data + 4, size - 4);
  std::string_view first = addSecond ? content.substr(0, content.size() / 2) : content;
  std::string_view second = addSecond ? content.substr(content.size() / 2) : std::string_view();

  fuzzing::PutFile("a.asc", first);
  CompareLineSources("a.asc", bufferSize);
  if (addSecond) {
    fuzzing::PutFile("b.asc", second);
    CompareLineSources("b.asc", bufferSize);
  }

  // What the reader should make of it (before binning, which is compared on its own below).
  std::vector<Point> expected;
  ReaderSettings plain = settings;
  plain.binCount = 1;
  int expectedCode = ReferenceRead("a.asc", plain, false, expected);
  if (expectedCode < 0 && addSecond) expectedCode = ReferenceRead("b.asc", plain, true, expected);

  static kurvomat::SpectrumTable table;
  table.Done();
  table.Init();
  const int code = fuzzing::RunUntilHalt([&] {
    plain.filePattern = "a.asc";
    kurvomat::ReadDataFiles(plain, table);
    if (addSecond) {
      plain.filePattern = "b.asc";
      plain.addMode = true;
      kurvomat::ReadDataFiles(plain, table);
    }
  });
  if (code != expectedCode) fuzzing::Fail("ReadDataFiles exit code");
  if (code < 0) {
    if (table.count != 1) fuzzing::Fail("ReadDataFiles spectrum count");
    if (!SamePoints(table.Slot(1), expected)) fuzzing::Fail("ReadDataFiles points");
    if (settings.binCount > 1) {
      kurvomat::Spectrum& spectrum = table.Slot(1);
      const std::uint32_t before = spectrum.Count();
      kurvomat::BinSpectrum(spectrum, settings.binCount);
      // At most g + 1 bins, and never more points than there were.
      if (spectrum.Count() > before) fuzzing::Fail("BinSpectrum made points");
      if (before >= 2 && spectrum.Count() > settings.binCount + 1u &&
          spectrum.Count() != before) {
        fuzzing::Fail("BinSpectrum bin count");
      }
    }
  }
  table.Done();
  return 0;
}
