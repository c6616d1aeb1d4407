// The inlined mapping and soft-clip test give exactly what DisplayParams gives, on the values
// where rounding and clamping decide.
#include "kurvomat/render/screen_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
  const double values[] = {0,    0.125, 0.0625, 0.3125, 2.5, 10,   -1,       12.5, 13.5,
                           1e5,  -1e5,  1e300,  -1e300, inf, -inf, nan,      5.0 / 3,
                           -0.5, 1,     1 + 1e-15, -2.99999999, 2.5000000001};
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

}  // namespace
}  // namespace kurvomat
