// The overlay page and line.
#include "platform/overlay.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/fonts/fonts.h"
#include "platform/graphics.h"

namespace platform {

namespace {

constexpr std::uint8_t Background = 0;
constexpr std::uint8_t Foreground = 15;
constexpr int GraphicsLineStep = 9;  // 8 pixels of glyph and 1 between lines
constexpr int Margin = 4;
// The strip of the help line: the bitmap font's 8 rows, 3 below, 1 above.
constexpr int StripRows = 12;
constexpr int StripBaselineAboveBottom = 3;

std::vector<std::string> page;
bool pageShown = false;
std::string line;
bool lineShown = false;

// A font as one byte per pixel row and height bytes per character, in character code order. The
// pointer does not own the data.
struct Glyphs {
  const std::uint8_t* data;
  int height;
};

// The small font needs graphics and an image exactly as wide as the mode; everything else gets the
// 16-row font. The other functions take height 8 as the sign for the graphics layout.
Glyphs FontFor(const ScreenImage& image) {
  if (InGraphics() && image.width == CurrentMode().width) {
    return {BitmapFont8x8().data(), 8};
  }
  return {BitmapFont8x16().data(), TextCellHeightPx};
}

// Fills whole rows from top up to but not including bottom, clamped to the image; an empty range
// does nothing.
void Fill(ScreenImage& image, int top, int bottom, std::uint8_t colour) {
  top = std::max(top, 0);
  bottom = std::min(bottom, image.height);
  if (top >= bottom) return;
  std::fill(image.pixels.begin() + static_cast<std::ptrdiff_t>(top) * image.width,
            image.pixels.begin() + static_cast<std::ptrdiff_t>(bottom) * image.width, colour);
}

// Sets only the foreground pixels, so the area must be filled beforehand. A character that does
// not fit at the right ends the text, while rows outside the image are skipped singly: 320 pixels
// from left 4 hold 39 characters.
void DrawText(ScreenImage& image, const Glyphs& font, int left, int top, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int x0 = left + static_cast<int>(i) * 8;
    if (x0 + 8 > image.width) break;
    const std::uint8_t* glyph =
        font.data + static_cast<std::size_t>(static_cast<unsigned char>(text[i])) * font.height;
    for (int y = 0; y < font.height; ++y) {
      const int row = top + y;
      if (row < 0 || row >= image.height) continue;
      std::uint8_t* out = image.pixels.data() + static_cast<std::size_t>(row) * image.width + x0;
      for (int x = 0; x < 8; ++x) {
        // The top bit is the leftmost pixel.
        if (glyph[y] & (0x80 >> x)) out[x] = Foreground;
      }
    }
  }
}

int LineStep(const Glyphs& font) { return font.height == 8 ? GraphicsLineStep : font.height; }

}  // namespace

// An empty list still counts as shown and blanks the whole image.
void ShowOverlayPage(std::vector<std::string> lines) {
  page = std::move(lines);
  pageShown = true;
}

void HideOverlayPage() {
  page.clear();
  pageShown = false;
}

int OverlayPageRows() {
  if (!InGraphics()) return TextScreenHeightPx / TextCellHeightPx;
  // A height of 200 gives (200 - 8) / 9 = 21 rows; the last starts at 184 and ends before 192.
  return (CurrentMode().height - 2 * Margin) / GraphicsLineStep;
}

void ShowOverlayLine(std::string text) {
  line = std::move(text);
  lineShown = true;
}

void HideOverlayLine() {
  line.clear();
  lineShown = false;
}

bool OverlayLineShown() { return lineShown; }

void ApplyOverlay(ScreenImage& image) {
  if (!pageShown && !lineShown) return;
  // Fill and DrawText trust width and height for their indexing, so a pixel buffer too small for
  // them is left untouched.
  if (image.pixels.size() < static_cast<std::size_t>(image.width) * image.height) return;
  const Glyphs font = FontFor(image);
  // The page must come before the line, since its fill covers the full image and would erase the
  // line.
  if (pageShown) {
    Fill(image, 0, image.height, Background);
    const int margin = font.height == 8 ? Margin : 0;
    int top = margin;
    for (const std::string& text : page) {
      if (top + font.height > image.height) break;
      DrawText(image, font, margin, top, text);
      top += LineStep(font);
    }
  }
  if (lineShown) {
    if (font.height == 8) {
      Fill(image, image.height - StripRows, image.height, Background);
      // At height 200 the strip covers rows 188 to 199 and the glyphs rows 189 to 196.
      DrawText(image, font, 1, image.height - StripBaselineAboveBottom - 8, line);
    } else {
      Fill(image, image.height - font.height, image.height, Background);
      DrawText(image, font, 0, image.height - font.height, line);
    }
  }
}

}  // namespace platform
