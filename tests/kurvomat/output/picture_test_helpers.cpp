// Reading PNG files through cairo and comparing pictures with a tolerance for anti-aliasing.
#include "kurvomat/output/picture_test_helpers.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#if KURVOMAT_HAVE_CAIRO
#include <cairo.h>
#endif

namespace kurvomat::testing {

namespace {

int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

double Darkness(std::uint32_t p) {
  return (765.0 - Channel(p, 16) - Channel(p, 8) - Channel(p, 0)) / 765.0;
}

// Pixels of a whose colour lies outside what b shows within one pixel of them (each channel
// between the least and the largest of b's neighbourhood, give or take the tolerance), among
// a's inked pixels. An edge that one renderer draws as a grey pixel and the other a pixel to
// the side as black and white matches; a line missing in b does not.
void CountStray(const RgbImage& a, const RgbImage& b, long& inked, long& stray) {
  constexpr int Tolerance = 48;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const std::uint32_t p = a.pixels[static_cast<std::size_t>(y) * a.width + x];
      if (Darkness(p) < 0.15) continue;
      ++inked;
      bool matched = true;
      for (int shift : {16, 8, 0}) {
        int lo = 255;
        int hi = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int qx = x + dx;
            const int qy = y + dy;
            if (qx < 0 || qy < 0 || qx >= b.width || qy >= b.height) continue;
            const int v = Channel(b.pixels[static_cast<std::size_t>(qy) * b.width + qx], shift);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
          }
        }
        const int v = Channel(p, shift);
        if (v < lo - Tolerance || v > hi + Tolerance) matched = false;
      }
      stray += !matched;
    }
  }
}

}  // namespace

bool ReadPng(const std::string& path, RgbImage& image) {
#if KURVOMAT_HAVE_CAIRO
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(png);
    return false;
  }
  image.width = cairo_image_surface_get_width(png);
  image.height = cairo_image_surface_get_height(png);
  // Composed on white into a plain RGB surface, so transparent pictures read as paper.
  cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
  cairo_t* cr = cairo_create(rgb);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_surface(cr, png, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(rgb);
  const unsigned char* data = cairo_image_surface_get_data(rgb);
  const int stride = cairo_image_surface_get_stride(rgb);
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      image.pixels[static_cast<std::size_t>(y) * image.width + x] = row[x] & 0xFFFFFF;
    }
  }
  cairo_surface_destroy(rgb);
  cairo_surface_destroy(png);
  return true;
#else
  (void)path;
  (void)image;
  return false;
#endif
}

InkComparison CompareInk(const RgbImage& a, const RgbImage& b) {
  InkComparison c;
  for (std::uint32_t p : a.pixels) c.inkA += Darkness(p);
  for (std::uint32_t p : b.pixels) c.inkB += Darkness(p);
  long inked = 0;
  long stray = 0;
  CountStray(a, b, inked, stray);
  CountStray(b, a, inked, stray);
  c.strayShare = inked > 0 ? static_cast<double>(stray) / inked : 0.0;
  return c;
}

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace kurvomat::testing
