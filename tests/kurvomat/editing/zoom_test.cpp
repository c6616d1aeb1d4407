// The ranges a zoom rectangle gives: exact ends, the axis's direction kept, the automatic
// scaling's step for the range, ticks on multiples of the step; exponents untouched.
#include "kurvomat/editing/zoom.h"

#include <gtest/gtest.h>

#include <memory>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/spectra/obj_list.h"

namespace kurvomat {
namespace {

TEST(ZoomTest, RectangleBecomesTheRangesWithTheAutomaticStep) {
  struct Row {
    const char* name;
    double xMin, xMax;  // the axis before
    double x1, x2;      // the rectangle's x ends, in either order
    double min, max, start, step;
  };
  const Row rows[] = {
      // The automatic scaling rounds 3.2..47.5 out to 0..50 and steps by 10; a zoom keeps the
      // ends, so its width 44.3 gives a fifth rounded down to a multiple of 0.5.
      {"rising", 0, 100, 3.2, 47.5, 3.2, 47.5, 8.5, 8.5},
      {"corners the other way", 0, 100, 47.5, 3.2, 3.2, 47.5, 8.5, 8.5},
      {"a narrow range", 0, 1, 0.1234, 0.1271, 0.1234, 0.1271, 0.1239, 0.0007},
      {"negative values", -10, 10, -7.3, -2.1, -7.3, -2.1, -7, 1},
      {"a reversed axis stays reversed", 100, 0, 20, 60, 60, 20, 56, -8},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    DisplayParams p;
    p.XMin = r.xMin;
    p.XMax = r.xMax;
    p.YMin = 0;
    p.YMax = 1;
    p.XExponent = 3;
    const AxisRanges z = ZoomedRanges(p, r.x1, 0.2, r.x2, 0.4);
    EXPECT_DOUBLE_EQ(z.xMin, r.min);
    EXPECT_DOUBLE_EQ(z.xMax, r.max);
    EXPECT_NEAR(z.xTickStart, r.start, 1e-12);
    EXPECT_NEAR(z.xTickStep, r.step, 1e-12);
    EXPECT_DOUBLE_EQ(z.yMin, 0.2);
    EXPECT_DOUBLE_EQ(z.yMax, 0.4);
    ApplyRanges(z, p);
    EXPECT_EQ(RangesOf(p), z);
    EXPECT_EQ(p.XExponent, 3);
  }
}

}  // namespace
}  // namespace kurvomat

namespace kurvomat {
namespace {

// The axis titles keep their place on the screen (the same fraction of the axes); a label in
// the data zooms with the data.
TEST(ZoomTest, AxisTitlesStayWhereTheyStandLabelsMoveWithTheData) {
  DisplayParams p;
  p.XMin = 0;
  p.XMax = 100;
  p.YMin = 0;
  p.YMax = 10;
  ObjList list;
  list.Append(std::make_unique<YAxisTitle>(-10.0, 5.0, 1.5707963, 1, 1, "Signal"));
  list.Append(std::make_unique<TextLabel>(30.0, 2.0, 0.0, 0, 0, "Bande"));
  ZoomRanges(ZoomedRanges(p, 20, 1, 40, 3), p, list);
  list.First();
  const auto& title = static_cast<const Annotation&>(*list.Current());
  EXPECT_DOUBLE_EQ(title.x, 20 - 0.1 * 20);  // a tenth of the width left of the axis
  EXPECT_DOUBLE_EQ(title.y, 2);              // half way up
  list.Next();
  const auto& label = static_cast<const Annotation&>(*list.Current());
  EXPECT_DOUBLE_EQ(label.x, 30);
  EXPECT_DOUBLE_EQ(label.y, 2);
  list.Done();
}

}  // namespace
}  // namespace kurvomat
