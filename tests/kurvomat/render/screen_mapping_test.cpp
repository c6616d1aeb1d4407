// The inlined mapping and soft-clip test give exactly what DisplayParams gives, on the values
// where rounding and clamping decide.
#include "kurvomat/render/screen_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace kurvomat {
namespace {

TEST(ScreenMappingTest, GivesThePixelsAndClipsOfDisplayParams) {
  struct Axes {
    double min, max;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Axes axes[] = {{0, 10}, {10, 0}, {-3, 2.5}, {1, 1}, {0, 1e-300}, {nan, 1}, {0, nan}};
  // Halves of pixels (w = 400, h = 200), the ends, far outside, not finite.
  const double values[] = {0,       0.125, 0.0625, 0.3125,    2.5,         10,          -1,   12.5,
                           13.5,    1e5,   -1e5,   1e300,     -1e300,      inf,         -inf, nan,
                           5.0 / 3, -0.5,  1,      1 + 1e-15, -2.99999999, 2.5000000001};
  const PlotArea area{100, 50, 500, 250};
  for (const Axes& a : axes) {
    for (bool softClip : {true, false}) {
      DisplayParams p;
      p.XMin = p.YMin = a.min;
      p.XMax = p.YMax = a.max;
      p.SoftClip = softClip;
      const ScreenMapping map(p, area);
      const SoftClipTest clip(p);
      for (double v : values) {
        SCOPED_TRACE(testing::Message() << a.min << ".." << a.max << " at " << v);
        EXPECT_EQ(map.X(v), p.ScreenX(v, area));
        EXPECT_EQ(map.Y(v), p.ScreenY(v, area));
        EXPECT_EQ(clip.Clipped(v, 0.5), p.IsSoftClipped(v, 0.5));
        EXPECT_EQ(clip.Clipped(0.5, v), p.IsSoftClipped(0.5, v));
      }
    }
  }
}

// The mapping works a value out with one multiplication and only falls back to the division
// near half a pixel: values a few units in the last place either side of every pixel's half
// find the fall-back wherever it matters. The batch forms give the same pixels as one at a
// time, the odd count reaching the tail that is done singly.
TEST(ScreenMappingTest, ValuesNextToHalfPixelsGiveThePixelsOfDisplayParams) {
  struct Axes {
    double min, max;
  };
  const Axes axes[] = {{0, 10},   {-7.1, 3.3}, {0.1, 0.3}, {1e6, 1e6 + 0.7},
                       {5, -2.2}, {1, 1},      {0, 1e-310}};
  const PlotArea area{96, 48, 576, 384};
  for (const Axes& a : axes) {
    SCOPED_TRACE(testing::Message() << a.min << ".." << a.max);
    DisplayParams p;
    p.XMin = p.YMin = a.min;
    p.XMax = p.YMax = a.max;
    const ScreenMapping map(p, area);
    std::vector<double> values;
    for (int k = -3; k <= 483; ++k) {
      for (const double pixels :
           {static_cast<double>(area.Width()), static_cast<double>(area.Height())}) {
        double v = a.min + (k + 0.5) / pixels * (a.max - a.min);
        for (int i = 0; i < 4; ++i) v = std::nextafter(v, -HUGE_VAL);
        for (int i = 0; i < 9; ++i, v = std::nextafter(v, HUGE_VAL)) values.push_back(v);
      }
    }
    values.push_back(std::numeric_limits<double>::quiet_NaN());
    std::vector<std::int16_t> xs(values.size());
    std::vector<std::int16_t> ys(values.size());
    map.Xs(values.data(), xs.data(), values.size());
    map.Ys(values.data(), ys.data(), values.size());
    int wrong = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const double v = values[i];
      const bool same = map.X(v) == p.ScreenX(v, area) && map.Y(v) == p.ScreenY(v, area) &&
                        xs[i] == map.X(v) && ys[i] == map.Y(v);
      if (!same && ++wrong <= 5) ADD_FAILURE() << "at " << std::hexfloat << v;
    }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
}  // namespace kurvomat
