// Pictures read back as palette indices.
#include "support/png_image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/reference_files.h"

namespace testing_support {

namespace {

// The file is opened and closed by the caller: after a long jump out of libpng nothing but
// the structures is left to release here.
bool ReadFrom(std::FILE* file, PaletteImage& image) {
  // The null handlers leave libpng its default error handling: a fatal error prints a message and
  // jumps to the buffer armed below.
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // The null test comes first because png_jmpbuf needs a live png. setjmp gives 0 when armed and
  // non-zero when libpng jumps back, so creation failures and damaged data share this exit;
  // png_destroy_read_struct accepts null structures.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  // The identity transform keeps the stored samples as they are, so an 8-bit palette row holds one
  // index byte per pixel. At 4 bits two pixels would share a byte, which is why the depth is
  // checked next.
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  const bool palette = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
                       png_get_bit_depth(png, info) == 8;
  if (palette) {
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    png_bytepp rows = png_get_rows(png, info);
    for (int y = 0; y < image.height; ++y) {
      // The rows belong to the libpng structures, so they are copied before those are destroyed.
      image.indices.insert(image.indices.end(), rows[y], rows[y] + image.width);
    }
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    for (int i = 0; i < count; ++i) {
      // Red 0x12, green 0x34 and blue 0x56 give 0x123456.
      image.palette.push_back(static_cast<std::uint32_t>(colours[i].red << 16 |
                                                         colours[i].green << 8 | colours[i].blue));
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return palette;
}

}  // namespace

int PaletteImage::Count(int colour, int left, int top, int right, int bottom) const {
  int n = 0;
  // Cutting the rectangle matters for colour 0: At returns 0 outside the picture, so uncut bounds
  // would count pixels that do not exist. A rectangle wholly outside leaves the loops empty and
  // gives 0.
  for (int y = std::max(top, 0); y <= std::min(bottom, height - 1); ++y) {
    for (int x = std::max(left, 0); x <= std::min(right, width - 1); ++x) n += At(x, y) == colour;
  }
  return n;
}

std::optional<PaletteImage> ReadPalettePng(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  PaletteImage image;
  const bool read = ReadFrom(file, image);
  std::fclose(file);
  if (!read) return std::nullopt;
  return image;
}

void ExpectPictureMatchesReference(const std::string& reference, const PaletteImage& actual,
                                   const std::function<bool(const std::string&)>& write) {
  // Taken before write creates the file, because the check further down must still tell a new
  // reference from a remade one.
  const bool exists = std::filesystem::exists(reference);
  if (UpdatingReferences() || !exists) {
    ASSERT_TRUE(write(reference)) << reference;
    std::error_code ignored;
    std::filesystem::remove(ActualPath(reference), ignored);
    if (!exists && !UpdatingReferences()) {
      ADD_FAILURE() << "no reference yet; written " << reference << ": look at it, then commit it";
    }
    return;
  }
  const std::optional<PaletteImage> expected = ReadPalettePng(reference);
  ASSERT_TRUE(expected.has_value()) << reference << " is no 8-bit palette PNG";
  std::string where;
  // The sizes are compared first because the loop below reads expected->indices with positions of
  // the actual picture. Palettes are not compared.
  if (expected->width != actual.width || expected->height != actual.height) {
    where = "size " + std::to_string(actual.width) + " x " + std::to_string(actual.height) +
            " instead of " + std::to_string(expected->width) + " x " +
            std::to_string(expected->height);
  } else {
    for (std::size_t i = 0; i < actual.indices.size() && where.empty(); ++i) {
      // At width 10, position 23 is x 3, y 2. Filling `where` also ends the loop, so just the
      // first difference is reported.
      if (actual.indices[i] != expected->indices[i]) {
        where = "first difference at x " + std::to_string(i % actual.width) + ", y " +
                std::to_string(i / actual.width) + ": " + std::to_string(actual.indices[i]) +
                " instead of " + std::to_string(expected->indices[i]);
      }
    }
  }
  if (where.empty()) return;
  write(ActualPath(reference));
  ADD_FAILURE() << reference << ": " << where << "; the picture is in " << ActualPath(reference);
}

}  // namespace testing_support
