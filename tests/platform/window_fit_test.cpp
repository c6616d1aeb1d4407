// Where the window puts the picture and how large it opens.
#include "platform/window_fit.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// The largest whole zoom that fits both directions wins, and the picture is centred. An area of
// 1920 x 1080 holds 640 x 480 three times across but twice down, so zoom 2 leaves bars of 320 and
// 60.
TEST(WindowFitTest, PictureKeepsItsAspectAtAWholeZoomWhileOneFits) {
  struct Case {
    int areaW, areaH, picW, picH;
    PixelRect expected;
  };
  // Odd remainders round down: 1279 - 640 leaves 639, so x is 319. Below zoom 1 the tighter side
  // sets the scale: height 100 gives width 133. A zero side gives an empty rectangle.
  const Case cases[] = {
      {640, 480, 640, 480, {0, 0, 640, 480}},
      {1920, 1080, 640, 480, {320, 60, 1280, 960}},     // maximised on 1920 x 1080: zoom 2
      {1920, 1080, 640, 400, {320, 140, 1280, 800}},    // the text screen in the same window
      {1279, 960, 640, 480, {319, 240, 640, 480}},      // one pixel short of zoom 2
      {1280, 1200, 640, 480, {0, 120, 1280, 960}},      // taller than wide: bars above and below
      {320, 480, 640, 480, {0, 120, 320, 240}},         // smaller than the picture: scaled down
      {640, 100, 640, 480, {253, 0, 133, 100}},
      {0, 480, 640, 480, {}},
      {640, 480, 0, 480, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.areaW) + "x" + std::to_string(c.areaH));
    EXPECT_EQ(FitPicture(c.areaW, c.areaH, c.picW, c.picH), c.expected);
  }
}

TEST(WindowFitTest, FirstZoomFitsTheDisplayAndTheAskedZoomNeverExceedsIt) {
  struct Case {
    const char* name;
    int w, h;
    std::optional<int> usableW, usableH, asked;
    int zoom;
  };
  // Without a request the window must fit into 90 % of the display: 1050 leaves 945, too low for
  // 960, so the zoom is 1. A request is measured against the full display, and an unknown display
  // does not limit it. The result stays at 1 even where the picture does not fit.
  const Case cases[] = {
      {"1920 x 1050 holds 640 x 480 once in 90 %", 640, 480, 1920, 1050, {}, 1},
      {"2048 x 1536", 640, 480, 2048, 1536, {}, 2},
      {"3840 x 2100", 640, 480, 3840, 2100, {}, 3},
      {"a 1600 x 1200 mode on 1920 x 1050", 1600, 1200, 1920, 1050, {}, 1},
      {"asked 3 on 1920 x 1050: 2 fits", 640, 480, 1920, 1050, 3, 2},
      {"asked 2 where 2 fits the display but not 90 %", 640, 480, 1300, 1000, 2, 2},
      {"asked 1", 640, 480, 3840, 2100, 1, 1},
      {"no display known", 640, 480, {}, {}, {}, 1},
      {"no display known, asked 4", 640, 480, {}, {}, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FirstWindowZoom(c.w, c.h, c.usableW, c.usableH, c.asked), c.zoom);
  }
}

// Whole numbers from 1 to 16 count; signs, blanks and trailing letters make the value invalid.
TEST(WindowFitTest, ZoomValues) {
  EXPECT_EQ(ParseZoom("3"), 3);
  EXPECT_EQ(ParseZoom("16"), 16);
  for (const char* bad : {"", "0", "17", "2x", "-1", " 2"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseZoom(bad).has_value());
  }
  // A null pointer is what getenv returns for an unset variable.
  EXPECT_FALSE(ParseZoom(nullptr).has_value());
}

}  // namespace
