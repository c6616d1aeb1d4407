// Tests of the integral's arithmetic: where a limit falls on the polyline, the order of two
// limits, the path between them and its trapezoid sum against the baseline.
#include "kurvomat/editing/integral.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "kurvomat/spectra/spectrum.h"

namespace kurvomat {
namespace {

using Points = std::vector<std::pair<double, double>>;

void Fill(Spectrum& s, const Points& points) {
  s.Init(-1, " ", "t.asc", 1, 2);
  for (const auto& [x, y] : points) s.Append(std::make_unique<DataPoint>(x, y, 1.0));
}

// A rise, a plateau and a fall: (0, 0) (1, 2) (2, 2) (3, 0).
const Points Hill = {{0, 0}, {1, 2}, {2, 2}, {3, 0}};

TEST(IntegralLimitTest, FindsTheFirstSegmentHoldingX) {
  struct Case {
    const char* name;
    Points points;
    double x;
    bool found;
    std::uint32_t segment;
    double f;
  };
  const Case cases[] = {
      {"inside the first segment", Hill, 0.5, true, 1, 1.0},
      {"on a point: the segment it starts", Hill, 1.0, true, 2, 2.0},
      {"in the falling part", Hill, 2.75, true, 3, 0.5},
      {"on the first point", Hill, 0.0, true, 1, 0.0},
      {"on the last point only", Hill, 3.0, false, 0, 0},
      {"beyond the end", Hill, 3.5, false, 0, 0},
      {"before the start", Hill, -0.1, false, 0, 0},
      {"x falling through the list", {{3, 0}, {2, 1}, {0, 3}}, 1.0, true, 2, 2.0},
      {"a vertical segment is passed over", {{0, 0}, {1, 1}, {1, 5}, {2, 5}}, 1.0, true, 3, 5.0},
      {"a spectrum going back: the first segment", {{0, 0}, {2, 2}, {1, 4}}, 1.5, true, 1, 1.5},
      {"one point", {{1, 1}}, 1.0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Spectrum s;
    Fill(s, c.points);
    IntegralLimit limit;
    ASSERT_EQ(FindIntegralLimit(s, c.x, 0.25, limit), c.found);
    if (!c.found) continue;
    EXPECT_EQ(limit.segment, c.segment);
    EXPECT_DOUBLE_EQ(limit.f, c.f);
    EXPECT_EQ(limit.x, c.x);
    EXPECT_EQ(limit.base, 0.25);
  }
}

// The area between the spectrum and the baseline through the two limits, computed by hand
// from the trapezoids of the path.
TEST(IntegralAreaTest, TrapezoidSumAgainstTheBaseline) {
  struct Case {
    const char* name;
    Points points;
    double x1, b1, x2, b2;  // as picked
    double area;
  };
  const Case cases[] = {
      // (0.5, 1) (1, 2) (2, 2) (2.5, 1): 0.75 + 2 + 0.75.
      {"baseline at zero", Hill, 0.5, 0, 2.5, 0, 3.5},
      // The same heights less 3: -0.75 - 1 - 0.75.
      {"baseline above the whole spectrum", Hill, 0.5, 3, 2.5, 3, -2.5},
      // Baseline 0 at 0.5 rising to 1 at 2.5: 0.25 at x 1, 0.75 at x 2; f - b is 1, 1.75,
      // 1.25, 0: 0.6875 + 1.5 + 0.3125.
      {"sloped baseline", Hill, 0.5, 0, 2.5, 1, 2.5},
      {"picked from right to left", Hill, 2.5, 0, 0.5, 0, 3.5},
      // One trapezoid inside the plateau: 0.5 * ((2 - 0) + (2 - 0)) / 2.
      {"both in one segment", Hill, 1.25, 0, 1.75, 0, 1.0},
      {"both in one segment, right to left", Hill, 1.75, 0, 1.25, 0, 1.0},
      {"one segment, baseline above", Hill, 1.75, 2.5, 1.25, 2.5, -0.25},
      // In list order x runs down: the walk goes to smaller x, the area counts negative,
      // whichever limit was picked first.
      {"x falling, one segment", {{3, 0}, {0, 3}}, 1, 0, 2, 0, -1.5},
      {"x falling, one segment, other order", {{3, 0}, {0, 3}}, 2, 0, 1, 0, -1.5},
      {"the same x twice", Hill, 1.5, 0, 1.5, 1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Spectrum s;
    Fill(s, c.points);
    IntegralLimit first;
    IntegralLimit second;
    ASSERT_TRUE(FindIntegralLimit(s, c.x1, c.b1, first));
    ASSERT_TRUE(FindIntegralLimit(s, c.x2, c.b2, second));
    OrderIntegralLimits(first, second);
    EXPECT_LE(first.segment, second.segment);
    const std::vector<IntegralPoint> path = IntegralPath(s, first, second);
    EXPECT_NEAR(TrapezoidSum(path), c.area, 1e-12);
  }
}

TEST(IntegralAreaTest, PathRunsThroughThePointsBetweenTheLimits) {
  Spectrum s;
  Fill(s, Hill);
  IntegralLimit first;
  IntegralLimit second;
  ASSERT_TRUE(FindIntegralLimit(s, 2.5, 1, second));
  ASSERT_TRUE(FindIntegralLimit(s, 0.5, 0, first));
  const std::vector<IntegralPoint> path = IntegralPath(s, first, second);
  ASSERT_EQ(path.size(), 4u);
  const double expected[][3] = {{0.5, 1, 0}, {1, 2, 0.25}, {2, 2, 0.75}, {2.5, 1, 1}};
  for (std::size_t i = 0; i < path.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(path[i].x, expected[i][0]);
    EXPECT_DOUBLE_EQ(path[i].f, expected[i][1]);
    EXPECT_DOUBLE_EQ(path[i].base, expected[i][2]);
  }
}

}  // namespace
}  // namespace kurvomat
