// The window's picture placement and first zoom.
#include "platform/window_fit.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// Computes the picture's rectangle inside a window, the zoom a new window opens with, and the zoom
// read from a text. Sizes that are zero or negative are caught before any division, and products
// of two sizes are formed in 64 bits. ParseZoom gives nullopt for unusable text, which
// FirstWindowZoom takes as no zoom asked for.
constexpr int MaxZoom = 16;
constexpr int FirstSizePercent = 90;

}  // namespace

PixelRect FitPicture(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight) {
  if (areaWidth <= 0 || areaHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
  // Whole division, so 0 means the picture is larger than the area in at least one direction. A
  // 640 x 400 picture in 1300 x 900 gets zoom 2 and lands at 10, 50 with 1280 x 800.
  const int zoom = std::min(areaWidth / pictureWidth, areaHeight / pictureHeight);
  PixelRect rect;
  if (zoom >= 1) {
    rect.width = pictureWidth * zoom;
    rect.height = pictureHeight * zoom;
  } else if (static_cast<long long>(areaWidth) * pictureHeight <=
             static_cast<long long>(areaHeight) * pictureWidth) {
    // The width is the tighter limit: 640 x 400 in an area of 320 x 300 becomes 320 x 200, with 50
    // lines free above and below.
    rect.width = areaWidth;
    rect.height = std::max(1, static_cast<int>(static_cast<long long>(areaWidth) * pictureHeight /
                                               pictureWidth));
  } else {
    rect.height = areaHeight;
    // At least 1, since the division can round a very narrow picture down to nothing.
    rect.width = std::max(1, static_cast<int>(static_cast<long long>(areaHeight) * pictureWidth /
                                              pictureHeight));
  }
  rect.x = (areaWidth - rect.width) / 2;
  rect.y = (areaHeight - rect.height) / 2;
  return rect;
}

int FirstWindowZoom(int contentWidth, int contentHeight, std::optional<int> usableWidth,
                    std::optional<int> usableHeight, std::optional<int> askedZoom) {
  if (contentWidth <= 0 || contentHeight <= 0) return 1;
  if (!usableWidth || !usableHeight || *usableWidth <= 0 || *usableHeight <= 0) {
    return askedZoom.value_or(1);
  }
  if (askedZoom) {
    const int fits = std::min(*usableWidth / contentWidth, *usableHeight / contentHeight);
    // The upper bound is raised to 1 because std::clamp needs bounds in order, and fits is 0 when
    // the content exceeds the display.
    return std::clamp(*askedZoom, 1, std::max(fits, 1));
  }
  const long long w = static_cast<long long>(*usableWidth) * FirstSizePercent / 100;
  const long long h = static_cast<long long>(*usableHeight) * FirstSizePercent / 100;
  // For 640 x 400 on 1920 x 1080, 90 % is 1728 x 972, and both directions give 2.
  const auto zoom = static_cast<int>(std::min(w / contentWidth, h / contentHeight));
  return std::clamp(zoom, 1, MaxZoom);
}

std::optional<int> ParseZoom(const char* text) {
  // strtol would skip leading blanks and accept a sign; requiring a digit first rules out " 2" and
  // "+2".
  if (text == nullptr || *text < '0' || *text > '9') return std::nullopt;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // Trailing text such as "2x" is refused, and a number too large for long comes back as LONG_MAX,
  // which fails the range test.
  if (end == text || *end != '\0' || value < 1 || value > MaxZoom) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace platform
