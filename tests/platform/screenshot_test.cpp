// Screenshots: palette indices and colours of the framebuffer and of the text screen.
#include "platform/screenshot.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/files_test_hooks.h"
#include "platform/graphics.h"
#include "support/png_image.h"
#include "support/test_support.h"

namespace {

using namespace platform;
using testing_support::TempDir;

using testing_support::PaletteImage;

// Two pixels with known indices go through the framebuffer into the PNG and back. One lies at
// 639,349, the last pixel of a 640 x 350 picture, so a lost row or column would show, and the
// untouched neighbour at 4,2 must stay 0.
TEST(ScreenshotTest, GraphicsModeGivesTheFramebuffer) {
  TempDir dir;
  // The mode is chosen from the environment, so it has to be set before EnterGraphics.
  setenv("KURVOMAT_MODE", "ega", 1);
  ASSERT_TRUE(EnterGraphics());
  PutPixel(3, 2, 14);
  PutPixel(639, 349, 9);
  ASSERT_TRUE(WriteScreenshot(dir.File("g.png")));
  LeaveGraphics();
  unsetenv("KURVOMAT_MODE");
  const auto read = testing_support::ReadPalettePng(dir.File("g.png"));
  ASSERT_TRUE(read.has_value());
  const PaletteImage& image = *read;
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 350);
  EXPECT_EQ(image.At(3, 2), 14);
  EXPECT_EQ(image.At(639, 349), 9);
  EXPECT_EQ(image.At(4, 2), 0);
  ASSERT_EQ(image.palette.size(), 16u);
  EXPECT_EQ(image.palette[14], 0xFFFF55u);
  // Index 6 is the brown of the EGA palette, with half the green that a plain dark yellow 0xAAAA00
  // would have.
  EXPECT_EQ(image.palette[6], 0xAA5500u);
}

TEST(ScreenshotTest, TextScreenIsDrawnWithItsAttributes) {
  TempDir dir;
  TextMode(TextModeColor80);
  // Cells are 8 x 16 pixels, so column 80, row 24 covers x 632 to 639 and y 368 to 383.
  GotoXY(80, 24);
  SetTextAttr(0x4E);  // yellow on red
  Write("\xDB");      // the full block fills the whole cell
  GotoXY(1, 1);
  SetTextAttr(0x1F);
  Write(" ");  // a blank shows only its background
  ASSERT_TRUE(WriteScreenshot(dir.File("t.png")));
  const auto read = testing_support::ReadPalettePng(dir.File("t.png"));
  ASSERT_TRUE(read.has_value());
  const PaletteImage& image = *read;
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 400);
  struct Probe {
    int x, y, index;
  };
  // The probes take corners of the two written cells and pixels just outside them: 7,15 is still
  // the blank's background 1, while 8,0 is already the untouched 0.
  const Probe probes[] = {
      {0, 0, 1}, {7, 15, 1}, {8, 0, 0}, {632, 368, 14}, {639, 383, 14}, {631, 383, 0},
      {632, 384, 0},
  };
  for (const auto& p : probes) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_EQ(image.At(p.x, p.y), p.index);
  }
  TextMode(TextModeColor80);
}

TEST(ScreenshotTest, FailedWriteKeepsThePreviousFile) {
  TempDir dir;
  std::string path = dir.File("s.png");
  testing_support::WriteFileBytes(path, "old");
  SetWriteFaultAfter(100, ENOSPC);
  EXPECT_FALSE(WriteScreenshot(path));
  // The fault is switched off first, so the last check fails because of the missing directory
  // alone.
  SetWriteFaultAfter(-1, 0);
  EXPECT_EQ(testing_support::ReadFileBytes(path), "old");
  EXPECT_FALSE(WriteScreenshot(dir.File("missing/s.png")));
}

}  // namespace
