// Pictures the programs wrote (screenshots, reference pictures) read back as palette indices.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// One palette index per pixel, row by row, and the palette as 0xRRGGBB.
struct PaletteImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;
  std::vector<std::uint32_t> palette;

  bool Valid() const { return width > 0 && height > 0; }
  // 0 outside the picture.
  int At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return indices[static_cast<std::size_t>(y) * width + x];
  }
  // Pixels of a colour in the rectangle (inclusive, cut to the picture).
  int Count(int colour, int left, int top, int right, int bottom) const;
};

// An 8-bit palette PNG; nothing for a missing file, a damaged one, or any other kind of PNG.
std::optional<PaletteImage> ReadPalettePng(const std::string& path);

}  // namespace testing_support

namespace testing_support {

// Compares a picture with a reference PNG by palette index, as ExpectMatchesReference does
// bytes (reference_files.h: the same switch, the same -ACTUAL file). write(path) writes the
// picture as a PNG file.
void ExpectPictureMatchesReference(const std::string& reference, const PaletteImage& actual,
                                   const std::function<bool(const std::string&)>& write);

}  // namespace testing_support
