// Tests of loading operands: spectrum files (columns, line step, comments, separators,
// reversal, the point limit, bad lines) and constant fields.
#include "termwerk/operand_loader.h"

#include <gtest/gtest.h>

#include <vector>

#include "termwerk/calc_test_helpers.h"
#include "termwerk/sci_text.h"
#include "termwerk/stop.h"

namespace termwerk {
namespace {

using termwerk_test::CapturedConsole;
using termwerk_test::ScratchDir;
using Points = std::vector<std::pair<long double, long double>>;

// What one load left behind. An empty message means that no RunStopped was caught; a stop in
// parsing or loading leaves points empty, while console still holds whatever was written before
// it.
struct Loaded {
  Points points;
  std::string console;
  std::string message;
};

// Takes the token through ParseOperand and LoadOperand, the same path for files and constant
// fields. A RunStopped becomes a plain message, so a test can go on to compare the console text;
// any other exception passes through and fails the test.
Loaded Load(const std::string& token) {
  Loaded loaded;
  CapturedConsole console;
  try {
    OperandSpec spec = ParseOperand(token);
    auto array = LoadOperand(spec);
    for (const Point& point : array->points) {
      loaded.points.emplace_back(point.x.Value(), point.y.Value());
    }
  } catch (const RunStopped& stop) {
    loaded.message = stop.message;
  }
  loaded.console = console.Text();
  return loaded;
}

// Both ends are included: Lines(1, 3) gives "1 2\n2 4\n3 6\n". As x is the line's own number, a
// loaded x tells which line it came from.
std::string Lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += std::to_string(i) + " " + std::to_string(2 * i) + "\n";
  return text;
}

TEST(ReadSpectrumFileTest, ColumnsLineStepCommentsAndSeparators) {
  struct Case {
    const char* token;
    std::string file;
    Points points;
    const char* console;
  };
  // Commas separate columns, so "1,5 2,5" has the columns 1, 5, 2, 5 and y3 reads 2. In "1;;2" the
  // empty field counts as a column, which makes 2 the third. With i2, comment and blank lines are
  // not counted: of five data lines the 2nd and 4th are kept, shown as 2 of 5.
  const Case cases[] = {
      {"[ftest]", "# header\n\n1 10\n\t2\t20\r\n   # indented\n3 30\n",
       {{1, 10}, {2, 20}, {3, 30}},
       "Eingabedatei :     test.asc  x1  y2  i1  ( 3 Werte, gesamt 3 Werte )\n"},
      {"[ftest.asc:x1:y3]", "1 2 3\n4 5 6\n", {{1, 3}, {4, 6}},
       "Eingabedatei :     test.asc  x1  y3  i1  ( 2 Werte, gesamt 2 Werte )\n"},
      {"[ftest:x3:y1]", "1 2 3\n4 5 6\n", {{3, 1}, {6, 4}}, nullptr},
      {"[ftest:y1]", "1 2\n4 5\n", {{1, 1}, {4, 4}}, nullptr},
      {"[ftest:i2]", "1 1\n# no data line\n2 2\n3 3\n\n4 4\n5 5\n", {{2, 2}, {4, 4}},
       "Eingabedatei :     test.asc  x1  y2  i2  ( 2 Werte, gesamt 5 Werte )\n"},
      {"[ftest:y3]", "1,5 2,5\n", {{1, 2}}, nullptr},
      {"[ftest:y3]", "1;;2\n", {{1, 2}}, nullptr},
      {"[ftest]", "3 30\n2 20\n1 10\n", {{1, 10}, {2, 20}, {3, 30}}, nullptr},  // reversed
      {"[ftest]", "1 1\n3 3\n2 2\n", {{1, 1}, {3, 3}, {2, 2}}, nullptr},  // only ends compared
      {"[ftest]", "", {},
       "Eingabedatei :     test.asc  x1  y2  i1  ( 0 Werte, gesamt 0 Werte )\n"},
      {"[ftest]", "# only\n# comments\n", {}, nullptr},
      {"[fTEST]", "1 1\n", {{1, 1}}, nullptr},  // found whatever the case of the name
      {"[ftest]", "1 1e-50\n", {{1, 0}}, nullptr},  // below the range: zero
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.token) + " " + c.file);
    dir.Write("test.asc", c.file);
    Loaded loaded = Load(c.token);
    EXPECT_EQ(loaded.message, "");
    EXPECT_EQ(loaded.points, c.points);
    // A null console marks a row where only the points matter. The test is needed because
    // comparing a std::string with a null pointer is undefined.
    if (c.console != nullptr) {
      EXPECT_EQ(loaded.console, c.console);
    }
  }
}

TEST(ReadSpectrumFileTest, ErrorsStopBehindTheOpenLine) {
  // No line end here: the loader opens this line before it has read the data, and either the
  // counts or the error text follows directly behind it.
  const std::string open = "Eingabedatei :     test.asc  x1  y2  i1";
  struct Case {
    std::string file;
    std::string console;
  };
  const Case cases[] = {
      {"1 2\n3\n", open + "Werte f\x81r x-Spalte oder y-Spalte falsch\n"},
      {"Zeit Strom\n1 2\n", open + "Unzul\x84ssiges Zeichen in Zeile 1\n"},
      {"1 2\n\n3 4 Ende\n", open + "Unzul\x84ssiges Zeichen in Zeile 3\n"},
      {"1 1e50\n", open + "Zahl au\xE1" "erhalb des Zahlenbereichs in Zeile 1\n"},
      {Lines(1, 1000), open + "  ( 1000 Werte, gesamt 1000 Werte )\n"},
      {Lines(1, 1001), open + "  ( 1001 Werte, gesamt 1001 Werte )\n"},  // no fixed limit
      {Lines(1, 1000) + "# comment\n\n", open + "  ( 1000 Werte, gesamt 1000 Werte )\n"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.console);
    dir.Write("test.asc", c.file);
    Loaded loaded = Load("[ftest]");
    EXPECT_EQ(loaded.console, c.console);
  }
}

TEST(ReadSpectrumFileTest, LineStepCountsAllDataLines) {
  ScratchDir dir;
  dir.Write("test.asc", Lines(1, 2001));
  Loaded loaded = Load("[ftest:i2]");
  EXPECT_EQ(loaded.message, "");
  // Must end the test on failure, since front() and back() of an empty vector are undefined.
  ASSERT_EQ(loaded.points.size(), 1000u);
  EXPECT_EQ(loaded.points.front().first, 2);
  EXPECT_EQ(loaded.points.back().first, 2000);
  EXPECT_EQ(loaded.console,
            "Eingabedatei :     test.asc  x1  y2  i2  ( 1000 Werte, gesamt 2001 Werte )\n");
}

// Unlike an error in the data, a missing file closes the open line first, so the message stands on
// its own line. The columns shown come from the operand alone.
TEST(ReadSpectrumFileTest, MissingFileEndsTheLineAndStops) {
  ScratchDir dir;
  Loaded loaded = Load("[fmissing:y3]");
  EXPECT_EQ(loaded.message, "Fehler beim Lesen der Datei missing.asc");
  EXPECT_EQ(loaded.console,
            "Eingabedatei :  missing.asc  x1  y3  i1\nFehler beim Lesen der Datei missing.asc\n");
}

TEST(MakeConstantFieldTest, GridsAndTheirConsoleLine) {
  struct Case {
    const char* token;
    std::size_t count;
    long double first, last;
    const char* console;
  };
  // Start and end are swapped when they descend. A delta of 0.3 up to 1 gives 0, 0.3, 0.6, 0.9 and
  // 1.2, five points. A delta of 0.001 up to 10 would need 10001 points, so the grid is held at
  // 1000 and delta becomes 10/999, shown as 1.0E-0002.
  const Case cases[] = {
      {"[s0:e10:d1]", 11, 0, 10,
       "Feld  x = (  0.0E+0000 bis  1.0E+0001 delta  1.0E+0000 ,   11 Werte )\n"},
      {"[s10:e0:d1]", 11, 0, 10,
       "Feld  x = (  0.0E+0000 bis  1.0E+0001 delta  1.0E+0000 ,   11 Werte )\n"},
      {"[s0:e1:d0.3]", 5, 0, Real48::FromFitting(1.2L).Value(), nullptr},
      {"[s0:e10:d0.001]", 1000, 0, 10,
       "Feld  x = (  0.0E+0000 bis  1.0E+0001 delta  1.0E-0002 , 1000 Werte )\n"},
      {"[s5:e5]", 1, 5, 5, "Feld  x = (  5.0E+0000 bis  5.0E+0000 delta  0.0E+0000 ,    1 Werte )\n"},
      {"[]", 1000, 0, 1, "Feld  x = (  0.0E+0000 bis  1.0E+0000 delta  1.0E-0003 , 1000 Werte )\n"},
      {"[s0:e1:d-1]", 1000, 0, 1, nullptr},  // a negative delta becomes the default
      {"[s-1:e1:d0.5]", 5, -1, 1, nullptr},
      {"[s0:e1:d5]", 2, 0, 5, nullptr},  // the last point may pass the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    Loaded loaded = Load(c.token);
    ASSERT_EQ(loaded.message, "");
    ASSERT_EQ(loaded.points.size(), c.count);
    EXPECT_EQ(loaded.points.front().first, c.first);
    // The last point is a multiple of a rounded delta, so it may miss the end by a tiny amount.
    EXPECT_NEAR(static_cast<double>(loaded.points.back().first), static_cast<double>(c.last), 1e-9);
    for (const auto& [x, y] : loaded.points) EXPECT_EQ(x, y);
    if (c.console != nullptr) {
      EXPECT_EQ(loaded.console, c.console);
    }
  }
}

TEST(MakeConstantFieldTest, PointsAreStartPlusMultiplesOfTheStoredDelta) {
  Loaded loaded = Load("[s0:e1:d0.3]");
  // Two roundings are repeated here as the loader does them: first delta, then each product.
  // Summing delta step by step would round at each addition and could drift from these values,
  // which are compared exactly.
  const long double delta = Real48::FromFitting(0.3L).Value();
  ASSERT_EQ(loaded.points.size(), 5u);
  for (std::size_t i = 0; i < loaded.points.size(); ++i) {
    EXPECT_EQ(loaded.points[i].first, Real48::FromFitting(static_cast<long double>(i) * delta).Value());
  }
}

}  // namespace
}  // namespace termwerk
