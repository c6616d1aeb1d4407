// Damaged and hostile data files: inputs that once broke the reader stay here with their
// files in tests/data/kurvomat/spectra/regress-*, beside the limits a data file may reach.
#include "kurvomat/spectra/data_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kurvomat/spectra/line_source.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/files.h"
#include "support/test_support.h"

namespace kurvomat {
namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

const std::string RegressDir = std::string(TEST_DATA_DIR) + "/kurvomat/spectra/";

std::vector<std::string> LineSourceLines(const std::string& path, std::size_t maxLength,
                                         std::size_t bufferSize) {
  LineSource source(maxLength, bufferSize);
  EXPECT_EQ(source.Open(path), platform::DosError::None);
  std::vector<std::string> lines;
  std::string_view line;
  while (source.Next(line)) lines.emplace_back(line);
  return lines;
}

std::vector<std::string> TextReaderLines(const std::string& path, std::size_t maxLength) {
  platform::TextReader reader;
  EXPECT_EQ(reader.Open(path), platform::DosError::None);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line, maxLength)) lines.push_back(line);
  return lines;
}

// A number text longer than a line (NextNumber takes any text) is converted whole: it once
// overran a copy on the stack when its exponent left the double range, and was cut to 255
// characters with a decimal comma.
TEST(DamagedInputTest, NumberTextsLongerThanALineConvertWhole) {
  struct Case {
    const char* name;
    std::string text;
    char separator;
    NumberResult result;
    double value;
  };
  const std::string ones(300, '1');
  const double onesValue = std::strtod(ones.c_str(), nullptr);
  const Case cases[] = {
      {"exponent beyond the range", ReadFileBytes(RegressDir + "regress-number-overflow-long"),
       '.', NumberResult::BadNumber, 0.0},
      {"same with a decimal comma", ones + ",5e999", ',', NumberResult::BadNumber, 0.0},
      {"long digits", ones, '.', NumberResult::Number, onesValue},
      {"long digits, decimal comma", ones + ",5", ',', NumberResult::Number, onesValue},
      {"comma behind the 255th character", ones + ",0e-290", ',', NumberResult::Number,
       std::strtod((ones + ".0e-290").c_str(), nullptr)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string_view line(c.text);
    double value = 0.0;
    EXPECT_EQ(NextNumber(line, c.separator, value), c.result);
    EXPECT_TRUE(line.empty());
    if (c.result == NumberResult::Number) {
      EXPECT_EQ(value, c.value);
    }
  }
}

// An over-long line whose CR LF is split by a refill once gave an extra empty line, which
// moves the used lines of a line step and the running x of column 0.
TEST(DamagedInputTest, OverlongLineEndedByCrLfGivesNoExtraLine) {
  std::string content;
  for (int i = 0; i < 30; ++i) {
    content += std::string(static_cast<std::size_t>(20 + i), 'x') + "\r\n1 2\r\n";
  }
  TempDir dir;
  WriteFileBytes(dir.File("t.asc"), content);
  const std::vector<std::string> expected = TextReaderLines(dir.File("t.asc"), 5);
  ASSERT_EQ(expected.size(), 60u);
  for (std::size_t bufferSize = 7; bufferSize <= 40; ++bufferSize) {
    SCOPED_TRACE(bufferSize);
    EXPECT_EQ(LineSourceLines(dir.File("t.asc"), 5, bufferSize), expected);
  }
  // The damaged file the fault was found with, at the buffer sizes around its line lengths.
  const std::string found = RegressDir + "regress-lines-long-crlf";
  const std::vector<std::string> foundLines = TextReaderLines(found, 255);
  for (std::size_t bufferSize = 257; bufferSize <= 1024; bufferSize += 7) {
    SCOPED_TRACE(bufferSize);
    EXPECT_EQ(LineSourceLines(found, 255, bufferSize), foundLines);
  }
}

std::vector<std::pair<double, double>> ReadPoints(const std::string& path) {
  ReaderSettings settings;
  settings.filePattern = path;
  settings.columnsToRead = 2;
  SpectrumTable table;
  ReadDataFiles(settings, table);
  std::vector<std::pair<double, double>> points;
  for (const DataPoint& p : table.Slot(1)) points.emplace_back(p.x, p.y);
  table.Done();
  return points;
}

// Lines beyond 255 characters are cut there, so a number crossing the 255th character is
// taken as far as it goes; a file of megabytes without any line end is one cut line, read in
// one pass over its bytes.
TEST(DamagedInputTest, LongLinesAreCutAt255Characters) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::pair<double, double>> points;
  };
  const std::string pad(250, ' ');
  std::string noLineEnd = "0 0\n1 1\n";
  while (noLineEnd.size() < (std::size_t{4} << 20)) noLineEnd += "2 2 ";
  const Case cases[] = {
      {"number cut at the 255th character", pad + "1 2345678\n5 6\n", {{1, 234}, {5, 6}}},
      {"rest of a long line skipped", "7 8 " + std::string(1000, '9') + "\n3 4\n",
       {{7, 8}, {3, 4}}},
      {"four megabytes without a line end", noLineEnd, {{0, 0}, {1, 1}, {2, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFileBytes(dir.File("t.asc"), c.content);
    EXPECT_EQ(ReadPoints(dir.File("t.asc")), c.points);
  }
}

}  // namespace
}  // namespace kurvomat
