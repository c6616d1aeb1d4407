// Screenshots: palette indices and colours of the framebuffer and of the text screen.
#include "platform/screenshot.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "support/test_support.h"

namespace {

using namespace platform;
using testing_support::TempDir;

struct PaletteImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> indices;
  std::vector<std::uint32_t> palette;
  int Index(int x, int y) const { return indices[static_cast<std::size_t>(y) * width + x]; }
};

// Reads an 8-bit palette PNG without converting it.
bool ReadPalettePng(const std::string& path, PaletteImage& image) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
        png_get_bit_depth(png, info) == 8) {
      image.width = static_cast<int>(png_get_image_width(png, info));
      image.height = static_cast<int>(png_get_image_height(png, info));
      png_bytepp rows = png_get_rows(png, info);
      for (int y = 0; y < image.height; ++y) {
        image.indices.insert(image.indices.end(), rows[y], rows[y] + image.width);
      }
      png_colorp colours = nullptr;
      int count = 0;
      png_get_PLTE(png, info, &colours, &count);
      for (int i = 0; i < count; ++i) {
        image.palette.push_back(static_cast<std::uint32_t>(colours[i].red << 16 |
                                                           colours[i].green << 8 |
                                                           colours[i].blue));
      }
      ok = true;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return ok;
}

TEST(ScreenshotTest, GraphicsModeGivesTheFramebuffer) {
  TempDir dir;
  setenv("KURVOMAT_MODE", "ega", 1);
  ASSERT_TRUE(EnterGraphics());
  PutPixel(3, 2, 14);
  PutPixel(639, 349, 9);
  ASSERT_TRUE(WriteScreenshot(dir.File("g.png")));
  LeaveGraphics();
  unsetenv("KURVOMAT_MODE");
  PaletteImage image;
  ASSERT_TRUE(ReadPalettePng(dir.File("g.png"), image));
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 350);
  EXPECT_EQ(image.Index(3, 2), 14);
  EXPECT_EQ(image.Index(639, 349), 9);
  EXPECT_EQ(image.Index(4, 2), 0);
  ASSERT_EQ(image.palette.size(), 16u);
  EXPECT_EQ(image.palette[14], 0xFFFF55u);
  EXPECT_EQ(image.palette[6], 0xAA5500u);
}

TEST(ScreenshotTest, TextScreenIsDrawnWithItsAttributes) {
  TempDir dir;
  TextMode(TextModeColor80);
  GotoXY(80, 24);
  SetTextAttr(0x4E);  // yellow on red
  Write("\xDB");      // the full block fills the whole cell
  GotoXY(1, 1);
  SetTextAttr(0x1F);
  Write(" ");  // a blank shows only its background
  ASSERT_TRUE(WriteScreenshot(dir.File("t.png")));
  PaletteImage image;
  ASSERT_TRUE(ReadPalettePng(dir.File("t.png"), image));
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 400);
  struct Probe {
    int x, y, index;
  };
  const Probe probes[] = {
      {0, 0, 1}, {7, 15, 1}, {8, 0, 0}, {632, 368, 14}, {639, 383, 14}, {631, 383, 0},
      {632, 384, 0},
  };
  for (const auto& p : probes) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_EQ(image.Index(p.x, p.y), p.index);
  }
  TextMode(TextModeColor80);
}

TEST(ScreenshotTest, FailedWriteKeepsThePreviousFile) {
  TempDir dir;
  std::string path = dir.File("s.png");
  testing_support::WriteFileBytes(path, "old");
  SetWriteFaultAfter(100, ENOSPC);
  EXPECT_FALSE(WriteScreenshot(path));
  SetWriteFaultAfter(-1, 0);
  EXPECT_EQ(testing_support::ReadFileBytes(path), "old");
  EXPECT_FALSE(WriteScreenshot(dir.File("missing/s.png")));
}

}  // namespace
