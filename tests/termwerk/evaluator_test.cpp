// Tests of the evaluator: the overlap rule, interpolation, operations with numbers, the
// domain warnings and substitutes, Nois, and values beyond the 6-byte range.
#include "termwerk/evaluator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "termwerk/calc_test_helpers.h"
#include "termwerk/sci_text.h"

namespace termwerk {
namespace {

using termwerk_test::EvaluateText;
using termwerk_test::Lines;
using termwerk_test::ScratchDir;

// a: x 0 .. 10, y = x^2; b: x 2.5 .. 12.5, y = 10 x.
class EvaluatorTest : public ::testing::Test {
 protected:
  EvaluatorTest() {
    std::string a, b;
    for (int i = 0; i <= 10; ++i) {
      a += std::to_string(i) + " " + std::to_string(i * i) + "\n";
      b += std::to_string(i + 2.5) + " " + std::to_string(10 * (i + 2.5)) + "\n";
    }
    dir_.Write("a.asc", a);
    dir_.Write("b.asc", b);
  }
  ScratchDir dir_;
};

long double A(long double x) {  // a's polyline
  long double lo = std::floor(x);
  lo = std::clamp(lo, 0.0L, 9.0L);
  return lo * lo + (x - lo) * ((lo + 1) * (lo + 1) - lo * lo);
}

TEST_F(EvaluatorTest, TwoSpectraMeetOnTheLaterStartingGridOverTheirOverlap) {
  struct Case {
    const char* expression;
    long double (*y)(long double x);
  };
  const Case cases[] = {
      {"[fa] - [fb]", [](long double x) { return A(x) - 10 * x; }},
      {"[fb] - [fa]", [](long double x) { return 10 * x - A(x); }},  // the order is kept
      {"[fa] / [fb]", [](long double x) { return A(x) / (10 * x); }},
      {"([fa] * 1) - [fb]", [](long double x) { return A(x) - 10 * x; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    auto result = EvaluateText(c.expression);
    ASSERT_EQ(result.message, "");
    // b's grid from 2.5 to its point nearest to a's end 10: 9.5 and 10.5 tie, 9.5 wins.
    ASSERT_EQ(result.points.size(), 8u);
    for (std::size_t i = 0; i < result.points.size(); ++i) {
      long double x = 2.5L + static_cast<long double>(i);
      EXPECT_EQ(result.points[i].first, x);
      EXPECT_NEAR(static_cast<double>(result.points[i].second), static_cast<double>(c.y(x)), 1e-9);
    }
  }
}

TEST_F(EvaluatorTest, SameStartUsesTheLeftGrid) {
  dir_.Write("h.asc", "0 1\n5 1\n10 1\n");
  auto doubled = EvaluateText("[fa] + [fa]");
  ASSERT_EQ(doubled.points.size(), 11u);
  EXPECT_EQ(doubled.points[3], std::make_pair(3.0L, 18.0L));
  auto mixed = EvaluateText("[fh] + [fa]");
  ASSERT_EQ(mixed.points.size(), 3u);
  EXPECT_EQ(mixed.points[1], std::make_pair(5.0L, 26.0L));
}

TEST_F(EvaluatorTest, SpectraWithoutOverlapGiveTheFirstGridPoint) {
  dir_.Write("c.asc", "20 1\n25 1\n30 1\n");
  auto result = EvaluateText("[fa] + [fc]");
  ASSERT_EQ(result.message, "");
  ASSERT_EQ(result.points.size(), 1u);
  EXPECT_EQ(result.points[0].first, 20);
  EXPECT_EQ(result.points[0].second, 100 + 19 * 10 + 1);  // a extrapolated from its last two
}

// x of the fourth point of a field from 0 with delta 0.01: three times the stored delta.
long double ThirdStep() { return Real48::FromFitting(3 * Real48::FromFitting(0.01L).Value()).Value(); }

TEST_F(EvaluatorTest, NumbersAndSpectra) {
  struct Case {
    const char* expression;
    std::size_t count;
    std::pair<long double, long double> fourth;
  };
  const Case cases[] = {
      {"2 * 3", 1000, {0, 6}},
      {"[fa] * 2", 11, {3, 18}},
      {"2 - [fa]", 11, {3, -7}},
      {"[fa] / 2 + 1", 11, {3, 5.5L}},
      {"sin([s0:e3.14159:d0.01])", 316, {ThirdStep(), Real48::FromFitting(std::sin(ThirdStep())).Value()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    auto result = EvaluateText(c.expression);
    ASSERT_EQ(result.message, "");
    ASSERT_EQ(result.points.size(), c.count);
    EXPECT_EQ(result.points[3], c.fourth);
  }
  auto sine = EvaluateText("sin([s0:e3.14159:d0.01])");
  EXPECT_NEAR(static_cast<double>(sine.points.back().first), 3.15, 1e-9);
}

TEST_F(EvaluatorTest, DomainErrorsWarnPerPointAndSubstitute) {
  dir_.Write("d.asc", "1 100\n2 0\n3 -1\n4 10\n");
  struct Case {
    const char* expression;
    const char* warning;  // before SciText(x, 23)
    std::vector<long double> warnedX;
    std::vector<long double> y;
  };
  const Case cases[] = {
      {"lg([fd])", "Berechnung von Lg( <= 0) bei ", {2, 3}, {2, -1e32L, -1e32L, 1}},
      {"ln([fd])", "Berechnung von Ln( <= 0) bei ", {2, 3}, {std::log(100.0L), -1e32L, -1e32L, std::log(10.0L)}},
      {"sqrt([fd])", "Berechnung von Sqrt( <= 0) bei ", {2, 3}, {10, 0, 0, std::sqrt(10.0L)}},
      {"[fa] / [fd]", "Division durch 0 bei ", {2}, {1.0L / 100, 1e-32L, -9, 16.0L / 10}},
      {"1 / ([fd] - 100)", "Division durch 0 bei ", {1}, {1e-32L, -0.01L, 1.0L / -101, 1.0L / -90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    auto result = EvaluateText(c.expression);
    ASSERT_EQ(result.message, "");
    std::string expected = "Eingabedatei :        d.asc  x1  y2  i1  ( 4 Werte, gesamt 4 Werte )\n";
    if (std::string(c.expression).find("[fa]") != std::string::npos) {
      expected = "Eingabedatei :        a.asc  x1  y2  i1  ( 11 Werte, gesamt 11 Werte )\n" + expected;
    }
    for (long double x : c.warnedX) expected += c.warning + SciText(x, 23) + "\n";
    EXPECT_EQ(result.console, expected);
    ASSERT_EQ(result.points.size(), c.y.size());
    for (std::size_t i = 0; i < c.y.size(); ++i) {
      EXPECT_EQ(result.points[i].second, Real48::FromFitting(c.y[i]).Value()) << i;
    }
  }
}

TEST(EvaluatorNumbersTest, FunctionsOfNumbersWarnForEachOfTheThousandPoints) {
  auto result = EvaluateText("sqrt(0)");
  ASSERT_EQ(result.points.size(), 1000u);
  auto lines = Lines(result.console);
  ASSERT_EQ(lines.size(), 1000u);
  EXPECT_EQ(lines.front(), "Berechnung von Sqrt( <= 0) bei  0.00000000000000E+0000");
  EXPECT_EQ(result.points.back(), std::make_pair(0.0L, 0.0L));

  auto division = EvaluateText("1 / 0");
  EXPECT_EQ(Lines(division.console).size(), 1000u);
  EXPECT_EQ(division.points.front().second, Real48::FromFitting(1e-32L).Value());
}

TEST(EvaluatorNumbersTest, ValuesBeyondTheRangeStopTheRun) {
  struct Case {
    const char* expression;
    const char* message;
  };
  const Case cases[] = {
      {"exp(100)", "Zahl au\xE1" "erhalb des Zahlenbereichs bei  0.00000000000000E+0000"},
      {"sqr(1E30)", "Zahl au\xE1" "erhalb des Zahlenbereichs bei  0.00000000000000E+0000"},
      {"[s1:e1.5:d0.5] * 1E38 + [s1:e1.5:d0.5] * 1E38",
       "Zahl au\xE1" "erhalb des Zahlenbereichs bei  1.00000000000000E+0000"},
      // The chain of * takes 1E38 * 10 as one operand: the numbers overflow, at x = 0.
      {"[s1:e2:d1] * 1E38 * 10", "Zahl au\xE1" "erhalb des Zahlenbereichs bei  0.00000000000000E+0000"},
      {"dxp(39)", "Zahl au\xE1" "erhalb des Zahlenbereichs bei  0.00000000000000E+0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(EvaluateText(c.expression).message, c.message);
  }
  EXPECT_EQ(EvaluateText("exp(88)").message, "");
  EXPECT_EQ(EvaluateText("exp(-1000)").points.front().second, 0);  // below the range: zero
}

TEST_F(EvaluatorTest, EmptyAndSinglePointSpectraHaveDefinedResults) {
  dir_.Write("e.asc", "# nothing\n");
  dir_.Write("p.asc", "0 7\n");
  dir_.Write("q.asc", "0 0\n1 2\n1 4\n2 6\n");
  dir_.Write("s.asc", "0 0\n0.5 0\n1 0\n1.5 0\n2 0\n");
  struct Case {
    const char* expression;
    std::vector<std::pair<long double, long double>> points;
  };
  const Case cases[] = {
      {"[fe] + [fa]", {}},
      {"[fa] - [fe]", {}},
      {"lg([fe]) * 2", {}},
      {"[fa] + [fp]", {{0, 7}}},  // one point: its y everywhere
      // A step (two points at x 1): at the step the line behind it, the last point there.
      {"[fs] + [fq]", {{0, 0}, {0.5L, 1}, {1, 4}, {1.5L, 5}, {2, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    auto result = EvaluateText(c.expression);
    ASSERT_EQ(result.message, "");
    EXPECT_EQ(result.points, c.points);
  }
}

// A grid whose x rise and fall (used as it is) still meets the neighbours of each x in the
// other operand, after steps back and jumps far ahead; an other operand whose x rise and fall
// is searched as FindNearest does.
TEST_F(EvaluatorTest, GridsThatRiseAndFallMeetTheNeighboursOfEachX) {
  std::string w;
  for (int i = 0; i < 30; ++i) w += std::to_string(i) + " " + std::to_string(i * i) + "\n";
  dir_.Write("w.asc", w);
  dir_.Write("z.asc", "2.5 0\n25.5 0\n3.5 0\n20.5 0\n26.5 0\n");
  dir_.Write("f.asc", "0 0\n4 40\n2 0\n6 60\n");
  struct Case {
    const char* expression;
    std::vector<std::pair<long double, long double>> points;
  };
  const Case cases[] = {
      {"[fz] + [fw]", {{2.5L, 6.5L}, {25.5L, 650.5L}, {3.5L, 12.5L}, {20.5L, 420.5L}, {26.5L, 702.5L}}},
      // f falls back from 4 to 2: at x 3 the search ends at the point at 4 and takes the line
      // from the one before it, (0, 0)-(4, 40); at 4 it hits that point and takes the line to
      // the next, (4, 40)-(2, 0); at 5 it ends at the last point, on (2, 0)-(6, 60).
      {"[s1:e5:d1] + [ff]", {{1, 11}, {2, 22}, {3, 33}, {4, 44}, {5, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    auto result = EvaluateText(c.expression);
    ASSERT_EQ(result.message, "");
    EXPECT_EQ(result.points, c.points);
  }
}

TEST(EvaluatorPartsTest, ToleranceFindNearestAndInterpolation) {
  PointArray b;
  for (int i = 1; i <= 11; ++i) {
    b.points.push_back(Point{Real48::FromFitting(1.5L + i), Real48::FromFitting(i)});
  }
  const long double tol = Tolerance(b);
  EXPECT_EQ(tol, Real48::FromFitting(10.0L / 11 * 0.05L).Value());
  struct Case {
    long double x;
    std::size_t nearest;
    long double interpolated;
  };
  const Case cases[] = {
      {10, 8, 8.5L},     // 9.5 and 10.5 tie: the lower index
      {7.5, 6, 6},       // the middle point hit within the tolerance
      {7.52, 6, 6.02L},
      {2.5, 1, 1},
      {0.5, 1, -1},      // extrapolated beyond the first point
      {14.5, 11, 13},    // and beyond the last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.x));
    EXPECT_EQ(FindNearest(1, 11, c.x, b, tol), c.nearest);
    EXPECT_EQ(InterpolateAt(b, c.x), Real48::FromFitting(c.interpolated).Value());
  }
}

std::uint32_t FixedClock() { return 4711; }
std::uint32_t OtherClock() { return 4712; }

TEST(EvaluatorNoisTest, NoiseIsSeededPerGroupFromTheClock) {
  SetNoisClock(FixedClock);
  auto first = EvaluateText("nois(1)");
  auto again = EvaluateText("nois(1)");
  auto sameTick = EvaluateText("nois(1) - nois(1)");
  SetNoisClock(OtherClock);
  auto other = EvaluateText("nois(1)");
  SetNoisClock(nullptr);
  ASSERT_EQ(first.points.size(), 1000u);
  EXPECT_EQ(first.points, again.points);
  EXPECT_NE(first.points, other.points);
  bool anyNegative = false, anyPositive = false;
  for (std::size_t i = 0; i < first.points.size(); ++i) {
    long double y = first.points[i].second;
    EXPECT_GE(y, -1);
    EXPECT_LE(y, 0.9999L);
    // Steps of 1/10000.
    EXPECT_NEAR(static_cast<double>(y * 10000), std::round(static_cast<double>(y * 10000)), 1e-6);
    anyNegative = anyNegative || y < 0;
    anyPositive = anyPositive || y > 0;
    EXPECT_EQ(sameTick.points[i].second, 0);
  }
  EXPECT_TRUE(anyNegative && anyPositive);
}

}  // namespace
}  // namespace termwerk
