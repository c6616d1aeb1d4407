// The data file reader: line and number syntax, reading files into spectra, adding, binning,
// the error ends and the progress screen.
#include "kurvomat/spectra/data_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "kurvomat/spectra/spectrum.h"
#include "platform/console.h"
#include "support/test_support.h"

namespace kurvomat {
namespace {

using testing_support::TempDir;
using testing_support::WriteFileBytes;

// Each row is read through one view: NextNumber moves it past what it took, so the next call
// carries on behind that. The listed numbers must come first, then one more take must give the
// row's end result.
TEST(NextNumberTest, SyntaxTable) {
  struct Row {
    const char* line;
    char separator;
    std::vector<double> numbers;  // taken one after the other
    NumberResult end;             // what the next take gives
  };
  // With '.' as separator a comma parts two numbers, so 1,5 gives 1 and 5; with ',' it gives 1.5,
  // and in the text 1.5 the part behind the 1 is passed over. Words are skipped up to the next
  // separator, as in Zeit 7, but an e or a sign begins a number, which is why eV and a lone minus
  // are BadNumber. A value too large is bad, while 1e-999 becomes 0.
  const Row rows[] = {
      {"1.5 2.5", '.', {1.5, 2.5}, NumberResult::NoNumber},
      {"1,5", '.', {1, 5}, NumberResult::NoNumber},
      {"3;x=4", '.', {3, 4}, NumberResult::NoNumber},
      {"12abc34", '.', {12}, NumberResult::NoNumber},
      {"1-2", '.', {}, NumberResult::BadNumber},
      {"1,5;2,5", ',', {1.5, 2.5}, NumberResult::NoNumber},
      {"1.5", ',', {1}, NumberResult::NoNumber},
      {"1.5 2", ',', {1, 2}, NumberResult::NoNumber},
      {"-5.0e-3 7", '.', {-5.0e-3, 7}, NumberResult::NoNumber},
      {";1;2", '.', {1, 2}, NumberResult::NoNumber},
      {"\t5\t6", '.', {5, 6}, NumberResult::NoNumber},
      {"1 2 eV", '.', {1, 2}, NumberResult::BadNumber},
      {"1 - 3", '.', {1}, NumberResult::BadNumber},
      {"E", '.', {}, NumberResult::BadNumber},
      {"+5 +.5", '.', {5, 0.5}, NumberResult::NoNumber},
      {"+-5", '.', {}, NumberResult::BadNumber},
      {"+", '.', {}, NumberResult::BadNumber},
      {"1E+02 1e-999", '.', {100, 0}, NumberResult::NoNumber},
      {"1e999", '.', {}, NumberResult::BadNumber},
      {"1.5e", '.', {}, NumberResult::BadNumber},
      {"1,5,3", ',', {}, NumberResult::BadNumber},
      {"", '.', {}, NumberResult::NoNumber},
      {"Zeit 7", '.', {7}, NumberResult::NoNumber},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << '"' << row.line << "\" separator " << row.separator);
    std::string_view line = row.line;
    for (double expected : row.numbers) {
      // No row expects -1, so a result that was never written shows up.
      double value = -1;
      ASSERT_EQ(NextNumber(line, row.separator, value), NumberResult::Number);
      EXPECT_DOUBLE_EQ(value, expected);
    }
    double value = 0;
    const std::string_view before = line;
    EXPECT_EQ(NextNumber(line, row.separator, value), row.end);
    // A take that finds no number must leave the view as it was; after BadNumber the rest of the
    // line is not checked.
    if (row.end == NumberResult::NoNumber) {
      EXPECT_EQ(line, before);
    }
  }
}

// The digits are read in blocks of eight and four: every count of integer and fraction
// digits, with digits that differ in every place, converts exactly as the C library does.
TEST(NextNumberTest, EveryDigitCountGivesTheCorrectlyRoundedValue) {
  const std::string digits = "9071530486219583740261";
  for (std::size_t integer = 0; integer <= 21; ++integer) {
    for (std::size_t fraction = 0; fraction <= 21; ++fraction) {
      // Without a digit the text would be nothing but its tail.
      if (integer + fraction == 0) continue;
      // The tails put an exponent or a second number behind the digits; strtod stops at the blank
      // too, so both sides convert the same part.
      for (const char* tail : {"", "e-7", " 1"}) {
        std::string text = digits.substr(0, integer);
        // The shifted start varies the fraction against the integer part: 3 and 2 digits give
        // 907.15, the fraction taken from index 3. The point is written only with a fraction, so
        // the shortest texts are 9 and .9.
        if (fraction > 0) text += "." + digits.substr(integer % 7, fraction);
        text += tail;
        SCOPED_TRACE(text);
        std::string_view line = text;
        double value = 0;
        ASSERT_EQ(NextNumber(line, '.', value), NumberResult::Number);
        // EXPECT_EQ demands the very same double; EXPECT_DOUBLE_EQ would accept neighbours up to 4
        // units in the last place away.
        EXPECT_EQ(value, std::strtod(text.c_str(), nullptr));
      }
    }
  }
}

// Taking 12 leaves the view at the letter that ended it, not behind the word; the syntax table
// shows that the next take then finds no number in abc34.
TEST(NextNumberTest, NoNumberLeavesTheRestOfTheLine) {
  std::string_view line = "12abc34";
  double value = 0;
  NextNumber(line, '.', value);
  EXPECT_EQ(line, "abc34");
}

// A leading letter makes a text line, even the e or E that NextNumber takes for the start of a bad
// number. The separator matters as well: .5 is a number with '.' but text with ',', while empty
// lines and lines that open with a tab, ; or = are not text.
TEST(IsTextLineTest, Table) {
  struct Row {
    const char* line;
    char separator;
    bool text;
  };
  const Row rows[] = {
      {"-5.0e-3 7", '.', false}, {"E 5", '.', true},   {";1;2", '.', false},
      {"", '.', false},          {"Zeit Strom", '.', true}, {".5", '.', false},
      {".5", ',', true},         {",5", ',', false},  {"\t1", '.', false},
      {"=1", '.', false},        {"e5", '.', true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << '"' << row.line << "\" separator " << row.separator);
    EXPECT_EQ(IsTextLine(row.line, row.separator), row.text);
  }
}

// The tab has to stay, since it separates columns just as a blank does.
TEST(TrimLeadingBlanksTest, RemovesOnlySpaces) {
  std::string_view line = "  \t 1";
  TrimLeadingBlanks(line);
  EXPECT_EQ(line, "\t 1");
}

struct Point {
  double x, y, sigma;
};

std::vector<Point> PointsOf(const Spectrum& spectrum) {
  std::vector<Point> points;
  for (const DataPoint& p : spectrum) points.push_back({p.x, p.y, p.sigma()});
  return points;
}

// The size check comes first because the loop indexes both vectors by the expected size. A failed
// ASSERT leaves only this helper, so the calling test runs on.
void ExpectPoints(const Spectrum& spectrum, const std::vector<Point>& expected) {
  const std::vector<Point> actual = PointsOf(spectrum);
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "point " << i + 1);
    EXPECT_DOUBLE_EQ(actual[i].x, expected[i].x);
    EXPECT_DOUBLE_EQ(actual[i].y, expected[i].y);
    EXPECT_DOUBLE_EQ(actual[i].sigma, expected[i].sigma);
  }
}

ReaderSettings SettingsFor(const std::string& pattern, int xColumn = 1, int yColumn = 2) {
  ReaderSettings settings;
  settings.filePattern = pattern;
  settings.xColumn = static_cast<std::int16_t>(xColumn);
  settings.yColumn = static_cast<std::int16_t>(yColumn);
  settings.columnsToRead = static_cast<std::int16_t>(std::max(xColumn, yColumn));
  return settings;
}

TEST(ReadDataFilesTest, FileCases) {
  struct Row {
    const char* name;
    std::string content;
    int xColumn, yColumn;
    std::uint16_t lineStep;
    char separator;
    std::vector<Point> points;
  };
  const Row rows[] = {
      {"title lines skipped", "Messung vom 3. Mai\r\nZeit Strom\r\n 1 10\r\n2 20\r\n", 1, 2, 1, '.',
       {{1, 10, 1}, {2, 20, 1}}},
      {"every third line", "1 1\n2 2\n3 3\n4 4\n5 5\nText\n7 7\n8 8\n9 9\n", 1, 2, 3, '.',
       {{3, 3, 1}, {9, 9, 1}}},
      {"running x with step 2", "10\n20\n30\n\n50\n60\n70\n80\n", 0, 1, 2, '.',
       {{2, 20, 1}, {6, 60, 1}, {8, 80, 1}}},
      {"too few numbers", "1 2\n1 2 3\n", 1, 3, 1, '.', {{1, 3, 1}}},
      {"decimal comma", "1,5 2,5\n1.5 2\n", 1, 2, 1, ',', {{1.5, 2.5, 1}, {1, 2, 1}}},
      {"y column 0", "4 5\n", 1, 0, 1, '.', {{4, 0, 1}}},
      {"no line end at the end", "1 2\n3 4", 1, 2, 1, '.', {{1, 2, 1}, {3, 4, 1}}},
      {"number across the 255th character", "1" + std::string(252, ' ') + "23456\n", 1, 2, 1,
       '.', {{1, 23456, 1}}},
      {"byte-order mark before the first line", "\xEF\xBB\xBF" "1 2\n3 4\n", 1, 2, 1, '.',
       {{1, 2, 1}, {3, 4, 1}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    WriteFileBytes(dir.File("d.asc"), row.content);
    ReaderSettings settings = SettingsFor(dir.File("d.asc"), row.xColumn, row.yColumn);
    settings.lineStep = row.lineStep;
    SetDecimalSeparator(settings, row.separator);
    SpectrumTable table;
    ReadDataFiles(settings, table);
    ASSERT_EQ(table.count, 1);
    ExpectPoints(table.Slot(1), row.points);
  }
}

TEST(ReadDataFilesTest, NewSpectrumTakesTheSettingsAndTheEntryName) {
  TempDir dir;
  WriteFileBytes(dir.File("Mess.ASC"), "1 2\n");
  // The pattern differs from the file on disk in case only, and must still find it.
  ReaderSettings settings = SettingsFor(dir.File("mess.asc"), 1, 2);
  settings.lineStyle = 4;
  settings.plotSymbol = '*';
  SpectrumTable table;
  ReadDataFiles(settings, table);
  ASSERT_EQ(table.count, 1);
  const Spectrum& s = table.Slot(1);
  // The name comes from the directory entry, without its path and in the spelling on disk, not
  // from the pattern.
  EXPECT_EQ(s.fileName, "Mess.ASC");
  EXPECT_EQ(s.lineStyle, 4);
  EXPECT_EQ(s.plotSymbol, '*');
  EXPECT_EQ(s.xColumn, 1);
  EXPECT_EQ(s.yColumn, 2);
}

TEST(ReadDataFilesTest, AddingAShorterFileKeepsTheTail) {
  TempDir dir;
  WriteFileBytes(dir.File("a.asc"), "1 10\n2 20\n3 30\n");
  WriteFileBytes(dir.File("b.asc"), "1 1\n2 2\n");
  SpectrumTable table;
  ReaderSettings settings = SettingsFor(dir.File("a.asc"));
  ReadDataFiles(settings, table);
  settings.filePattern = dir.File("b.asc");
  settings.addMode = true;
  // Taken between the two reads, so that only the adding can change it.
  const std::uint64_t stamp = table.Slot(1).ChangeStamp();
  ReadDataFiles(settings, table);
  EXPECT_EQ(table.count, 1);
  // Add mode holds for one file: the reader clears it in the caller's settings, and it must be set
  // again before each further addition.
  EXPECT_FALSE(settings.addMode);
  // Points are added by position: 10 + 1 and 20 + 2, while the third has no partner and keeps 30.
  // The sigma stays 1.
  ExpectPoints(table.Slot(1), {{1, 11, 1}, {2, 22, 1}, {3, 30, 1}});
  // The sums were written into the points in place; drawings kept of them are stale.
  EXPECT_NE(table.Slot(1).ChangeStamp(), stamp);
}

// With a pattern only the first match is added; the others become spectra of their own.
TEST(ReadDataFilesTest, AddModeEndsAfterOneFileOfAPattern) {
  TempDir dir;
  WriteFileBytes(dir.File("a.asc"), "1 10\n");
  WriteFileBytes(dir.File("b1.dat"), "1 1\n");
  WriteFileBytes(dir.File("b2.dat"), "5 5\n");
  SpectrumTable table;
  ReaderSettings settings = SettingsFor(dir.File("a.asc"));
  ReadDataFiles(settings, table);
  settings.filePattern = dir.File("b?.dat");
  settings.addMode = true;
  ReadDataFiles(settings, table);
  ASSERT_EQ(table.count, 2);
  // The first match in name order, b1.dat, goes into slot 1 as 10 + 1; b2.dat opens slot 2.
  ExpectPoints(table.Slot(1), {{1, 11, 1}});
  ExpectPoints(table.Slot(2), {{5, 5, 1}});
}

TEST(ReadDataFilesTest, BinningTable) {
  struct Row {
    const char* name;
    const char* content;
    std::uint16_t g;
    std::vector<Point> points;
  };
  // A bin of two points with sigma 1 each: the weights 1/sigma² add up to 2, so the mean has sigma
  // 1/√2, about 0.71.
  const double half = 1 / std::sqrt(2.0);
  // For x from 0 to 4 and 2 bins the width is 2: 0 and 1 average to 0.5 with y 15, 2 and 3 to 2.5
  // with y 35, and x = 4 lies on the upper end and stays a point of its own. Falling x or a single
  // point gives no range to divide, so the points come back unchanged.
  const Row rows[] = {
      {"two bins and the last point alone", "0 10\n1 20\n2 30\n3 40\n4 50\n", 2,
       {{0.5, 15, half}, {2.5, 35, half}, {4, 50, 1}}},
      {"falling x stays", "4 50\n3 40\n0 10\n", 2, {{4, 50, 1}, {3, 40, 1}, {0, 10, 1}}},
      {"one point stays", "4 50\n", 2, {{4, 50, 1}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    WriteFileBytes(dir.File("d.asc"), row.content);
    ReaderSettings settings = SettingsFor(dir.File("d.asc"));
    settings.binCount = row.g;
    SpectrumTable table;
    ReadDataFiles(settings, table);
    ExpectPoints(table.Slot(1), row.points);
  }
}

TEST(BinSpectrumTest, KeepsTheParametersAndEndsOnBoundsThatCannotMove) {
  Spectrum spectrum;
  spectrum.Init(3, "+", "big.asc", 1, 2);
  spectrum.yOffset = 2;
  // The bin width is far below the resolution of x here: the bounds stop moving.
  for (double x : {1e16, 1e16 + 2, 1e16 + 4}) spectrum.Append(std::make_unique<DataPoint>(x, 1, 1));
  // The width is 4 / 60000, about 0.00007, while doubles near 1e16 lie 2 apart, so adding it to a
  // bound gives the same bound again. Binning has to end all the same.
  BinSpectrum(spectrum, 60000);
  EXPECT_EQ(spectrum.fileName, "big.asc");
  EXPECT_EQ(spectrum.plotSymbol, '+');
  EXPECT_EQ(spectrum.yOffset, 2);
  std::size_t total = 0;
  double sigmaSum = 0;
  for (const DataPoint& p : spectrum) {
    ++total;
    // Weights add when points are merged, so the sum is 3 however the three points were grouped: a
    // pair counts 2, a single point 1.
    sigmaSum += 1 / (p.sigma() * p.sigma());
  }
  EXPECT_GE(total, 1u);
  EXPECT_NEAR(sigmaSum, 3.0, 1e-9);  // every point went into some bin
}

// A 16-bit count would wrap here, 70000 turning into 4464.
TEST(ReadDataFilesTest, MoreThan65535PointsAreReadWhole) {
  TempDir dir;
  std::string content;
  for (int i = 0; i < 70000; ++i) content += std::to_string(i) + " 1\n";
  WriteFileBytes(dir.File("long.asc"), content);
  ReaderSettings settings = SettingsFor(dir.File("long.asc"));
  SpectrumTable table;
  ReadDataFiles(settings, table);
  EXPECT_EQ(table.Slot(1).Count(), 70000u);
  // The last x shows that the tail was really stored in order, which the count alone would not.
  EXPECT_EQ(static_cast<const DataPoint*>(table.Slot(1).LastNode())->x, 69999.0);
}

TEST(ReadDataFilesTest, FilesBeyondTheFortiethSlotAreNotReadAndTheUserIsTold) {
  TempDir dir;
  for (int i = 1; i <= 41; ++i) {
    char name[16];
    // The two-digit numbers make name order equal to number order, so f40.asc lands in slot 40 and
    // f41.asc is the one left over; unpadded, f10 would sort before f2.
    std::snprintf(name, sizeof name, "f%02d.asc", i);
    WriteFileBytes(dir.File(name), std::to_string(i) + " 1\n");
  }
  SpectrumTable table;
  ReaderSettings settings = SettingsFor(dir.File("f*.asc"));
  ReadDataFiles(settings, table);
  ASSERT_EQ(table.count, 40);
  EXPECT_EQ(table.Slot(40).fileName, "f40.asc");
  const std::string screen = platform::TextDump();
  EXPECT_NE(screen.find("Nur 40 Spektren möglich: 1 Datei nicht gelesen!\n"), std::string::npos)
      << screen;
  // A full table reads nothing more.
  settings.filePattern = dir.File("f01.asc");
  ReadDataFiles(settings, table);
  EXPECT_EQ(table.count, 40);
}

TEST(ReadDataFilesTest, ProgressScreenNamesTheFile) {
  TempDir dir;
  WriteFileBytes(dir.File("mess.asc"), "1 2\n");
  SpectrumTable table;
  ReaderSettings settings = SettingsFor(dir.File("mess.asc"));
  ReadDataFiles(settings, table);
  const std::string screen = platform::TextDump();
  // Offsets of the second and third screen lines, each one past the line end before it.
  const std::size_t line2 = screen.find('\n') + 1;
  const std::size_t line3 = screen.find('\n', line2) + 1;
  // The cut keeps the line end, so finding " Bytes" directly before it proves that nothing stands
  // behind the unit. The amount itself varies and is not checked.
  const std::string memory = screen.substr(line2, line3 - line2);
  EXPECT_EQ(memory.rfind("Freier Speicher: ", 0), 0u) << memory;
  EXPECT_NE(memory.find(" Bytes\n"), std::string::npos) << memory;
  EXPECT_EQ(screen.substr(line3, screen.find('\n', line3) - line3), "Lese Datei: mess.asc");
}

// The exit procedure writes an error message two lines below the cursor: the rewritten
// free-memory line must leave it behind the progress screen, however many lines were read.
TEST(ReadDataFilesTest, CursorStaysBehindTheProgressScreenHoweverLongTheFile) {
  for (const int lines : {1, 4095, 4096, 9000}) {
    SCOPED_TRACE(lines);
    TempDir dir;
    std::string text;
    for (int i = 0; i < lines; ++i) text += std::to_string(i) + " 1\n";
    WriteFileBytes(dir.File("long.asc"), text);
    SpectrumTable table;
    ReaderSettings settings = SettingsFor(dir.File("long.asc"));
    ReadDataFiles(settings, table);
    EXPECT_EQ(table.Slot(1).Count(), static_cast<std::uint32_t>(lines));
    EXPECT_EQ(platform::WhereY(), 3);
    EXPECT_EQ(platform::WhereX(), static_cast<int>(std::string("Lese Datei: long.asc").size()) + 1);
  }
}

using ReadDataFilesDeathTest = testing::Test;

TEST(ReadDataFilesDeathTest, ErrorEndsTable) {
  struct Row {
    const char* name;
    const char* first;   // read first, normally
    const char* second;  // read second, in add mode when first is given
    int code;
  };
  const Row rows[] = {
      {"no match", nullptr, nullptr, 2},
      {"bad number", nullptr, "1 2\n3 x4\n5 1-2\n", 5},
      {"added file longer", "1 1\n", "1 1\n2 2\n", 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    SpectrumTable table;
    // Matches nothing in the fresh directory and stays in force for the row that gives no files.
    ReaderSettings settings = SettingsFor(dir.File("missing*.asc"));
    if (row.first != nullptr) {
      WriteFileBytes(dir.File("a.asc"), row.first);
      settings.filePattern = dir.File("a.asc");
      ReadDataFiles(settings, table);
      // Set only after the first read, since adding needs a spectrum already in the table.
      settings.addMode = true;
    }
    if (row.second != nullptr) {
      WriteFileBytes(dir.File("b.asc"), row.second);
      settings.filePattern = dir.File("b.asc");
    }
    // The read runs in a child process, so its exit does not end the test. The empty pattern
    // accepts whatever is printed; only the exit code is judged.
    EXPECT_EXIT(ReadDataFiles(settings, table), testing::ExitedWithCode(row.code), "");
  }
}

}  // namespace
}  // namespace kurvomat
