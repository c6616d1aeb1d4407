// Screenshots as palette-indexed PNG files: the framebuffer in graphics mode, otherwise the
// text screen drawn with the 8 x 16 font.
#include "platform/screenshot.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdint>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/fonts/fonts.h"
#include "platform/graphics.h"
#include "platform/overlay.h"
#include "platform/text_screen_image.h"

namespace platform {

namespace {

void WriteToHandle(png_structp png, png_bytep data, png_size_t length) {
  auto* file = static_cast<FileHandle*>(png_get_io_ptr(png));
  if (!file->Write(std::span<const std::uint8_t>(data, length))) png_error(png, "write failed");
}

void FlushNothing(png_structp) {}

// Failures are reported by the return value; libpng's own words would only clutter stderr.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp; nothing with a destructor may live between setjmp and the
// calls that can fail, so the rows are prepared by the caller.
bool Encode(FileHandle& file, const ScreenImage& image, const std::vector<png_bytep>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &file, WriteToHandle, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    std::uint32_t rgb = image.palette[static_cast<std::size_t>(i)];
    palette[i].red = static_cast<png_byte>(rgb >> 16);
    palette[i].green = static_cast<png_byte>(rgb >> 8);
    palette[i].blue = static_cast<png_byte>(rgb);
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteScreenshot(std::string_view path) {
  ScreenImage image;
  CaptureScreen(image, false);
  ApplyOverlay(image);  // a help page or question shown over the screen is in the picture
  if (image.width <= 0 || image.height <= 0) return false;
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    rows[static_cast<std::size_t>(y)] =
        image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
  }
  FileHandle file;
  if (file.Create(path) != DosError::None) return false;
  if (!Encode(file, image, rows)) {
    file.Abandon();
    return false;
  }
  return file.Close() == DosError::None;
}

}  // namespace platform
