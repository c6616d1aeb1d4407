// Where the window puts the screen's picture and how large it opens: pure arithmetic, so that
// the rules hold whatever the window system does.
#pragma once

#include <optional>

namespace platform {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The picture in a window's drawable area, centred with its aspect kept: the largest whole
// zoom that fits, or, when not even the picture's own size fits, the largest size that does
// (letterboxed either way). Empty for an empty area or picture.
PixelRect FitPicture(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);

// The first zoom of the window for content of the given size: the largest whole zoom that fits
// 90 % of the display's usable area, or the asked zoom (KURVOMAT_SCALE) as far as the usable
// area holds it; at least 1. Without a known display area, the asked zoom or 1.
int FirstWindowZoom(int contentWidth, int contentHeight, std::optional<int> usableWidth,
                    std::optional<int> usableHeight, std::optional<int> askedZoom);

// The zoom asked for by a KURVOMAT_SCALE value: a whole number 1..16; nullopt otherwise.
std::optional<int> ParseZoom(const char* text);

}  // namespace platform
