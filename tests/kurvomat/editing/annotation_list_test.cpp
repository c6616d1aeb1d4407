// Tests of the operations on the whole annotation list: finding a class exactly, and showing
// and plotting every annotation in list order.
#include "kurvomat/editing/annotation_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kurvomat/output/hpgl_test_helpers.h"
#include "kurvomat/render/render_test_helpers.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/graphics.h"

namespace kurvomat {
namespace {

using render_testing::CountColour;
using render_testing::Scene;

// Fills an ObjList by hand and runs the search, the highlighting and the plotting over it. The
// search answers twice, by its return value and by the node it leaves current. The two drawing
// tests set axis ranges and draw the frame first, since annotations are placed in axis units, and
// they capture what PlotAll writes as one string.
TEST(AnnotationListTest, FindAnnotationMatchesTheClassExactly) {
  ObjList list;
  list.Append(std::make_unique<TextLabel>(1.0, 1.0, 0.0, 0, 0, "a"));
  list.Append(std::make_unique<XAxisTitle>(2.0, 2.0, 0.0, 1, 0, "b"));
  list.Append(std::make_unique<YValueMark>(3.0, 3.0, 0.0, 0, 1, "c"));
  list.Append(std::make_unique<XAxisTitle>(4.0, 4.0, 0.0, 1, 0, "d"));
  struct Case {
    const char* name;
    const std::type_info& type;
    const char* found;  // null: none
  };
  const Case cases[] = {
      {"text label", typeid(TextLabel), "a"},
      {"first of two", typeid(XAxisTitle), "b"},
      {"derived class only", typeid(YValueMark), "c"},
      {"base of a present class", typeid(XValueMark), nullptr},
      {"abstract base", typeid(Annotation), nullptr},
      {"absent", typeid(Arrow), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Moves off the start: a search going on from here would miss "b", and a null current node
    // after a miss must come from the search itself.
    list.Last();
    const bool found = FindAnnotation(list, c.type);
    EXPECT_EQ(found, c.found != nullptr);
    if (c.found != nullptr) {
      ASSERT_NE(list.Current(), nullptr);
      EXPECT_EQ(static_cast<Annotation*>(list.Current())->text, c.found);
    } else {
      EXPECT_EQ(list.Current(), nullptr);
    }
  }
  EXPECT_TRUE(FindAnnotation<XAxisTitle>(list));
}

TEST(AnnotationListTest, PlotAllWritesEveryAnnotationInListOrder) {
  Scene scene;
  DisplayParams& p = scene.Params();
  p.XMin = 0;
  p.XMax = 10;
  p.YMin = 0;
  p.YMax = 1;
  scene.DrawFrame();
  ObjList list;
  list.Append(std::make_unique<Arrow>(1.0, 0.0, 0.0, 0, 0, ""));
  list.Append(std::make_unique<Arrow>(2.0, 0.0, 0.0, 0, 0, ""));
  list.Append(std::make_unique<Arrow>(3.0, 0.0, 0.0, 0, 0, ""));
  const std::string plotted = testing::CaptureCommands([&] { PlotAll(list); });
  // One axis unit is 600 plotter units here, so x = 1, 2, 3 gives 3203, 3803, 4403 and each string
  // fits one arrow.
  const std::size_t first = plotted.find("IW;SP3;PU,PA3203,2321;");
  const std::size_t second = plotted.find("IW;SP3;PU,PA3803,2321;");
  const std::size_t third = plotted.find("IW;SP3;PU,PA4403,2321;");
  EXPECT_EQ(first, 0u);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  // npos is the largest value, so a missing third arrow would still pass the comparison above.
  EXPECT_NE(third, std::string::npos);
}

// A damaged graphic file could put a node of another class into the list: it is passed over.
TEST(AnnotationListTest, NodesThatAreNoAnnotationsArePassedOver) {
  Scene scene;
  DisplayParams& p = scene.Params();
  p.XMin = 0;
  p.XMax = 10;
  p.YMin = 0;
  p.YMax = 1;
  scene.DrawFrame();
  // Wipes the frame, so that the pixels counted below come from HighlightAll; the axis scaling
  // stays set.
  platform::ClearDevice();
  ObjList list;
  list.Append(std::make_unique<DataPoint>(1.0, 2.0, 1.0));
  list.Append(std::make_unique<TextLabel>(5.0, 0.5, 0.0, 0, 0, "da"));
  HighlightAll(list);
  EXPECT_GT(CountColour(14, 0, 0, platform::GetMaxX(), platform::GetMaxY()), 10);
  const std::string plotted = testing::CaptureCommands([&] { PlotAll(list); });
  // rfind from position 0 matches at the very start only, so the DataPoint ahead of the label
  // wrote nothing.
  EXPECT_EQ(plotted.rfind("IW;PU,PA5603,3707;SP3;", 0), 0u) << plotted;
}

}  // namespace
}  // namespace kurvomat
