// Tests of the screen line styles of the spectrum line types.
#include "kurvomat/output/screen_line_style.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/graphics.h"

namespace kurvomat {
namespace {

// Sets each line type in graphics mode and reads the settings back: 0, 4, 5 and 6 use a user
// pattern equal to their number, 1 to 3 use library styles, and the other values tested fall back
// to solid.
TEST(ScreenLineStyleTest, LineTypesSelectStylesOfThicknessOne) {
  setenv("KURVOMAT_MODE", "vga", 1);
  ASSERT_TRUE(platform::EnterGraphics());
  using platform::LineStyle;
  struct Row {
    std::int16_t lineType;
    LineStyle style;
    int pattern;  // -1: not a user pattern
  };
  const Row rows[] = {
      {-1, LineStyle::Solid, -1},  {0, LineStyle::User, 0},     {1, LineStyle::Dotted, -1},
      {2, LineStyle::Center, -1},  {3, LineStyle::Dashed, -1},  {4, LineStyle::User, 4},
      {5, LineStyle::User, 5},     {6, LineStyle::User, 6},     {7, LineStyle::Solid, -1},
      {-2, LineStyle::Solid, -1},  {32767, LineStyle::Solid, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.lineType);
    // Starts each row from a foreign style, pattern and thickness, so a setting that
    // ScreenLineStyle fails to replace shows up, such as a thickness of 3.
    platform::SetLineStyle(LineStyle::Dashed, 0x1234, 3);
    ScreenLineStyle(row.lineType);
    const platform::LineSettings s = platform::GetLineSettings();
    EXPECT_EQ(s.style, row.style);
    if (row.pattern >= 0) {
      EXPECT_EQ(s.pattern, row.pattern);
    }
    EXPECT_EQ(s.thickness, 1);
  }
  platform::LeaveGraphics();
  unsetenv("KURVOMAT_MODE");
}

}  // namespace
}  // namespace kurvomat
