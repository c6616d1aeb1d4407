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

std::vector<std::string> LineSourceLines(const std::string& path, std::size_t bufferSize) {
  LineSource source(bufferSize);
  EXPECT_EQ(source.Open(path), platform::DosError::None);
  std::vector<std::string> lines;
  std::string_view line;
  while (source.Next(line)) lines.emplace_back(line);
  return lines;
}

std::vector<std::string> TextReaderLines(const std::string& path) {
  platform::TextReader reader;
  EXPECT_EQ(reader.Open(path), platform::DosError::None);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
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

// A line longer than the buffer whose CR LF is split by a refill once gave an extra empty
// line, which moves the used lines of a line step and the running x of column 0.
TEST(DamagedInputTest, OverlongLineEndedByCrLfGivesNoExtraLine) {
  std::string content;
  for (int i = 0; i < 30; ++i) {
    content += std::string(static_cast<std::size_t>(20 + i), 'x') + "\r\n1 2\r\n";
  }
  TempDir dir;
  WriteFileBytes(dir.File("t.asc"), content);
  const std::vector<std::string> expected = TextReaderLines(dir.File("t.asc"));
  ASSERT_EQ(expected.size(), 60u);
  for (std::size_t bufferSize = 7; bufferSize <= 40; ++bufferSize) {
    SCOPED_TRACE(bufferSize);
    EXPECT_EQ(LineSourceLines(dir.File("t.asc"), bufferSize), expected);
  }
  // The damaged file the fault was found with, at the buffer sizes around its line lengths.
  const std::string found = RegressDir + "regress-lines-long-crlf";
  const std::vector<std::string> foundLines = TextReaderLines(found);
  for (std::size_t bufferSize = 257; bufferSize <= 1024; bufferSize += 7) {
    SCOPED_TRACE(bufferSize);
    EXPECT_EQ(LineSourceLines(found, bufferSize), foundLines);
  }
}

std::vector<std::pair<double, double>> ReadPoints(const std::string& path, int yColumn = 2) {
  ReaderSettings settings;
  settings.filePattern = path;
  settings.yColumn = static_cast<std::int16_t>(yColumn);
  settings.columnsToRead = settings.yColumn;
  SpectrumTable table;
  ReadDataFiles(settings, table);
  std::vector<std::pair<double, double>> points;
  for (const DataPoint& p : table.Slot(1)) points.emplace_back(p.x, p.y);
  table.Done();
  return points;
}

// Lines are read whole, however long: a number across the 255th character is read entire, and
// a file of megabytes without any line end is one line, read in one pass over its bytes.
TEST(DamagedInputTest, LongLinesAreReadWhole) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::pair<double, double>> points;
  };
  const std::string pad(250, ' ');
  std::string noLineEnd = "0 0\n1 1\n";
  while (noLineEnd.size() < (std::size_t{4} << 20)) noLineEnd += "2 2 ";
  const Case cases[] = {
      {"number across the 255th character", pad + "1 2345678\n5 6\n", {{1, 2345678}, {5, 6}}},
      {"long rest of a line not looked at", "7 8 " + std::string(1000, '9') + "\n3 4\n",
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

// A line of 300 characters holding 30 columns of 9 digits and a blank: every column is there
// to be chosen, the last ones far behind the 255th character.
TEST(DamagedInputTest, ThreeHundredCharacterLineReadsEveryColumn) {
  std::string line;
  for (int column = 1; column <= 30; ++column) {
    line += std::to_string(100000000 + column) + (column < 30 ? " " : "");
  }
  line += " ";  // 300 characters
  ASSERT_EQ(line.size(), 300u);
  TempDir dir;
  WriteFileBytes(dir.File("wide.asc"), line + "\n" + line + "\n");
  for (const int column : {2, 25, 26, 29, 30}) {
    SCOPED_TRACE(column);
    const std::vector<std::pair<double, double>> expected(2, {100000001.0, 100000000.0 + column});
    EXPECT_EQ(ReadPoints(dir.File("wide.asc"), column), expected);
  }
}

}  // namespace
}  // namespace kurvomat
