// Display parameters: defaults, the stored records, the mapping, soft clipping and the
// conversion of annotation positions.
#include "kurvomat/render/display_params.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/spectra/obj_list.h"

namespace kurvomat {
namespace {

PlotArea AreaOf(int w, int h) {
  // The corner lies at 10, 20 instead of the origin, so a mapping that wrongly added the plot's
  // offset would miss the expected values, which count from the plot's own corner. The casts are
  // needed because braces forbid narrowing from int.
  return PlotArea{10, 20, static_cast<std::int16_t>(10 + w), static_cast<std::int16_t>(20 + h)};
}

TEST(DisplayParamsTest, DefaultsInTheStoredRecord) {
  const DisplayParams params;
  const auto r = params.ToRecord();
  // Everything below reads fixed offsets, so a record of another length has to end the test here.
  ASSERT_EQ(r.size(), 229u);
  auto int32At = [&](std::size_t at) {
    // Integers are stored low byte first, so they are put together by shifts, whatever the byte
    // order of the machine.
    return static_cast<std::int32_t>(r[at] | (r[at + 1] << 8) | (r[at + 2] << 16) |
                                     (r[at + 3] << 24));
  };
  EXPECT_EQ(int32At(34), 1);    // XTickMode
  EXPECT_EQ(int32At(94), 2);    // TickPen
  EXPECT_EQ(int32At(102), 4);   // SpectrumPen
  EXPECT_EQ(int32At(188), 77);  // HeightToWidth
  EXPECT_EQ(int32At(200), 12);  // SymbolSize
  EXPECT_EQ(r[212], 1);         // SoftClip
  EXPECT_EQ(r[213], 1);         // ShowFileNames
  EXPECT_EQ(r[227], 1);         // SaveGraphic
  EXPECT_EQ(r[228], 0);         // FrameTopRight
  EXPECT_EQ(r[0], 0);
  EXPECT_EQ(r[1], 0);
  double shrink = 0;
  // Copying the eight bytes avoids reading a double through a byte pointer, which would break the
  // aliasing rules.
  std::memcpy(&shrink, r.data() + 204, 8);
  EXPECT_EQ(shrink, 1.0);
}

TEST(DisplayParamsTest, RecordCutsOverlongStringsAndKeepsTheFieldOrder) {
  DisplayParams params;
  // Strings sit in fixed fields behind a length byte: 33 characters for the labels, 12 for the
  // plot file name. The fields after them therefore never move: 106 + 1 + 33 = 140 is the length
  // byte of YLabel.
  params.XLabel = std::string(40, 'x');
  params.PlotFileName = "abcdefghijklmnop";
  params.YDecimals = -7;
  auto record = params.ToRecord();
  EXPECT_EQ(record[106], 33);
  EXPECT_EQ(record[214], 12);
  record[140] = 250;  // a damaged length byte
  DisplayParams back;
  back.FromRecord(record);
  EXPECT_EQ(back.XLabel, std::string(33, 'x'));
  // The stored length of 250 is cut to the field's 33 on reading; taken as it stands, it would run
  // on into the fields that follow.
  EXPECT_EQ(back.YLabel.size(), 33u);
  EXPECT_EQ(back.PlotFileName, "abcdefghijkl");
  EXPECT_EQ(back.YDecimals, -7);
}

TEST(DisplayParamsTest, ScreenMappingTable) {
  struct Row {
    const char* name;
    bool yAxis;
    double min, max;
    int size;  // w or h
    double v;
    int expected;
  };
  // The pixel is (v - min) / (max - min) * size, and y counts down from the top: 0.25 of 200 gives
  // 200 - 50 = 150. Halves go to the even neighbour (12.5 to 12, 13.5 to 14), and results are held
  // within int16. In a range of zero width, its own value maps to 0 where 0 / 0 would be NaN, and
  // a value above it goes to the upper limit.
  const Row rows[] = {
      {"x inside", false, 0, 10, 400, 2.5, 100},
      {"x left of the plot", false, 0, 10, 400, -1, -40},
      {"x half to even down", false, 0, 25, 25, 12.5, 12},
      {"x half to even up", false, 0, 25, 25, 13.5, 14},
      {"x mirrored axis", false, 10, 0, 400, 0, 400},
      {"y bottom", true, 0, 1, 200, 0, 200},
      {"y top", true, 0, 1, 200, 1, 0},
      {"y quarter", true, 0, 1, 200, 0.25, 150},
      {"x far outside clamps", false, 0, 1, 400, 1e9, 32767},
      {"x far outside clamps low", false, 0, 1, 400, -1e9, -32768},
      {"y far outside clamps", true, 0, 1, 200, -1e9, 32767},
      {"x zero-width range at its value", false, 5, 5, 400, 5, 0},
      {"x zero-width range above", false, 5, 5, 400, 6, 32767},
      {"x of -inf", false, 0, 1, 400, -std::numeric_limits<double>::infinity(), -32768},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DisplayParams params;
    // Both axes get the same range and the area is square, so one row can test either mapping by
    // its yAxis flag alone.
    params.XMin = params.YMin = row.min;
    params.XMax = params.YMax = row.max;
    const PlotArea area = AreaOf(row.size, row.size);
    EXPECT_EQ(row.yAxis ? params.ScreenY(row.v, area) : params.ScreenX(row.v, area),
              row.expected);
  }
}

TEST(DisplayParamsTest, LogAxisMapsDecadesAndNonPositiveValuesStayFinite) {
  DisplayParams params;
  params.XLog = true;
  // On a log axis the limits are exponents: 0..3 spans 1 to 1000. AxisX(10) is 1, a third of the
  // way, so 400 / 3 rounds to 133.
  params.XMin = 0;
  params.XMax = 3;
  const PlotArea area = AreaOf(400, 300);
  EXPECT_EQ(params.ScreenX(params.AxisX(10), area), 133);  // w / 3
  EXPECT_DOUBLE_EQ(params.DataX(2), 100);
  // Zero and negative values have no logarithm, so they end up at the lowest coordinate, far left
  // of the plot, instead of spreading NaN into the drawing.
  EXPECT_EQ(params.ScreenX(params.AxisX(0), area), -32768);
  EXPECT_EQ(params.ScreenX(params.AxisX(-5), area), -32768);
  EXPECT_FALSE(std::isnan(params.AxisX(-5)));
}

TEST(DisplayParamsTest, ScreenToAxisTable) {
  DisplayParams params;
  params.XMin = 0;
  params.XMax = 10;
  params.YMin = 0;
  params.YMax = 1;
  const PlotArea area = AreaOf(400, 200);
  EXPECT_DOUBLE_EQ(params.ScreenToAxisX(100, area), 2.5);
  EXPECT_DOUBLE_EQ(params.ScreenToAxisY(150, area), 0.25);
  EXPECT_DOUBLE_EQ(params.ScreenToAxisY(200, area), 0);
  // A plot without width or height would mean dividing by zero; the result must be 0, which is
  // also the lower limit of both axes here.
  const PlotArea flat = AreaOf(0, 0);
  EXPECT_EQ(params.ScreenToAxisX(5, flat), 0);
  EXPECT_EQ(params.ScreenToAxisY(5, flat), 0);
}

TEST(DisplayParamsTest, SoftClipTable) {
  struct Row {
    const char* name;
    bool softClip;
    double xMin, xMax;
    double x, y;
    bool clipped;
  };
  // The limits themselves count as inside, but there is no tolerance beyond them: -1e-9 is already
  // clipped. A mirrored axis has its limits in reverse order, so they must be compared in either
  // order. With the switch off, even 50, 50 passes.
  const Row rows[] = {
      {"on the upper x limit", true, 0, 10, 10, 0.5, false},
      {"y slightly below", true, 0, 10, 5, -1e-9, true},
      {"off", false, 0, 10, 50, 50, false},
      {"mirrored axis inside", true, 10, 0, 5, 0.5, false},
      {"mirrored axis outside", true, 10, 0, 11, 0.5, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DisplayParams params;
    params.SoftClip = row.softClip;
    params.XMin = row.xMin;
    params.XMax = row.xMax;
    params.YMin = 0;
    params.YMax = 1;
    EXPECT_EQ(params.IsSoftClipped(row.x, row.y), row.clipped);
  }
}

TEST(DisplayParamsTest, AnnotationConversionTable) {
  struct Row {
    const char* name;
    bool toLog;
    bool yAxis;
    double oldMin, oldMax, newMin, newMax;
    double before, after;
  };
  // An annotation keeps its relative place on the axis: 50 is halfway along 0..100, halfway along
  // 0..2 is 1, and 10^1 = 10. The way back takes log10(10) = 1 and returns 50. Where no such place
  // exists, for a non-positive value on a log axis or an old range of zero width, the position
  // stays.
  const Row rows[] = {
      {"x to log", true, false, 0, 100, 0, 2, 50, 10},
      {"x to linear", false, false, 0, 2, 0, 100, 10, 50},
      {"y to log", true, true, 0, 100, 0, 2, 50, 10},
      {"y to linear", false, true, 0, 2, 0, 100, 10, 50},
      {"non-positive value stays", false, false, 0, 2, 0, 100, -3, -3},
      {"old range of zero width stays", true, false, 5, 5, 0, 2, 7, 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ObjList list;
    // The same number goes into x and y, so a converter that touched the wrong axis would show up
    // in the last check.
    list.Append(std::make_unique<TextLabel>(row.before, row.before, 0, 0, 0, "a"));
    auto convert = row.toLog ? (row.yAxis ? ConvertYToLog : ConvertXToLog)
                             : (row.yAxis ? ConvertYToLinear : ConvertXToLinear);
    convert(row.oldMin, row.oldMax, row.newMin, row.newMax, list);
    // The cast holds because the only entry is the TextLabel appended above, which is an
    // Annotation.
    const auto& a = static_cast<const Annotation&>(*list.FirstNode());
    EXPECT_NEAR(row.yAxis ? a.y : a.x, row.after, 1e-9);
    EXPECT_EQ(row.yAxis ? a.x : a.y, row.before);  // the other axis is untouched
  }
}

}  // namespace
}  // namespace kurvomat
