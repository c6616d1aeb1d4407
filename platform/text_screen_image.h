// The 80 x 25 text screen as an image of palette indices, drawn with the 8 x 16 font; shared
// by screenshots and the window.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

inline constexpr int TextCellWidthPx = 8;
inline constexpr int TextCellHeightPx = 16;
inline constexpr int TextScreenWidthPx = 80 * TextCellWidthPx;
inline constexpr int TextScreenHeightPx = 25 * TextCellHeightPx;

// Draws every cell into pixels (TextScreenWidthPx * TextScreenHeightPx indices, row by row):
// foreground = attribute bits 0-3, background = bits 4-6 (the blink bit is not shown). With
// withCursor the cursor cell gets the classic underline in its foreground colour.
void RenderTextScreen(std::uint8_t* pixels, bool withCursor);

// What the screen shows, as palette indices with their colours.
struct ScreenImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;         // palette indices, row by row
  std::array<std::uint32_t, 16> palette{};  // 0xRRGGBB
  bool operator==(const ScreenImage&) const = default;
};

// The framebuffer in graphics mode, otherwise the text screen (withCursor as above). Reuses
// the image's storage.
void CaptureScreen(ScreenImage& image, bool withCursor);

// The standard 16 colours as 0xRRGGBB.
std::uint32_t TextPaletteRgb(int color);

}  // namespace platform
