// Drawing the text screen's cells with the 8 x 16 font.
#include "platform/text_screen_image.h"

#include <array>

#include "platform/console.h"
#include "platform/fonts/fonts.h"
#include "platform/graphics.h"

namespace platform {

namespace {
// Turns what the screen shows into palette indices plus 16 colours. CaptureScreen copies the
// framebuffer and its palette in graphics mode; otherwise it sizes the image for the text screen,
// lets RenderTextScreen draw the cells and fills in the standard colours. Both paths leave width *
// height pixels, row by row, which the row pointers of WriteScreenshot depend on.
constexpr std::array<std::uint32_t, 16> StandardPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
}  // namespace

std::uint32_t TextPaletteRgb(int color) {
  // The mask keeps the index inside the table: colour 17 gives entry 1.
  return StandardPalette[static_cast<std::size_t>(color & 15)];
}

void RenderTextScreen(std::uint8_t* pixels, bool withCursor) {
  auto font = BitmapFont8x16();
  int cursorColumn = 0, cursorRow = 0;
  CursorOnScreen(cursorColumn, cursorRow);
  for (int row = 1; row <= ConsoleRows; ++row) {
    for (int column = 1; column <= ConsoleColumns; ++column) {
      const Cell& cell = CellAt(column, row);
      auto fg = static_cast<std::uint8_t>(cell.attr & 0x0F);
      // Attribute 0x9E gives foreground 14 and background 1; the mask 0x07 drops bit 7.
      auto bg = static_cast<std::uint8_t>((cell.attr >> 4) & 0x07);
      // A glyph is 16 bytes, one per pixel line, so character 65 starts at byte 1040.
      const std::uint8_t* glyph = font.data() + static_cast<std::size_t>(cell.ch) * 16;
      bool cursorHere = withCursor && column == cursorColumn && row == cursorRow;
      for (int y = 0; y < TextCellHeightPx; ++y) {
        std::uint8_t bits = glyph[y];
        if (cursorHere && y >= 14) bits = 0xFF;  // underline cursor on the two lowest lines
        // Rows and columns count from 1, pixels from 0: row 2, column 3, y 0 starts at 16 * 640 +
        // 16 = 10256.
        std::uint8_t* out = pixels +
                            static_cast<std::size_t>((row - 1) * TextCellHeightPx + y) * TextScreenWidthPx +
                            static_cast<std::size_t>((column - 1) * TextCellWidthPx);
        // The highest bit of the glyph byte is the leftmost pixel.
        for (int x = 0; x < TextCellWidthPx; ++x) out[x] = (bits & (0x80 >> x)) ? fg : bg;
      }
    }
  }
}

void CaptureScreen(ScreenImage& image, bool withCursor) {
  if (InGraphics()) {
    const GraphicsMode& mode = CurrentMode();
    image.width = mode.width;
    image.height = mode.height;
    auto fb = FrameBuffer();
    image.pixels.assign(fb.begin(), fb.end());
    // Cuts or pads with colour 0, so that the pixel count matches the mode's size even if the
    // framebuffer's does not.
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height, 0);
    for (int i = 0; i < 16; ++i) image.palette[static_cast<std::size_t>(i)] = PaletteRgb(i);
  } else {
    image.width = TextScreenWidthPx;
    image.height = TextScreenHeightPx;
    // The storage must have its full size before drawing, because RenderTextScreen writes through
    // a bare pointer and cannot check bounds.
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    RenderTextScreen(image.pixels.data(), withCursor);
    for (int i = 0; i < 16; ++i) image.palette[static_cast<std::size_t>(i)] = TextPaletteRgb(i);
  }
}

}  // namespace platform
