// Helpers for tests of picture plot files: reading PNG files and comparing two pictures the way
// a reader would (same size, the same ink where anti-aliasing may differ), and finding the
// programs that render PDF and SVG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kurvomat::testing {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
};

// Reads a PNG file (any colour type), composed on white; false when it cannot be read.
bool ReadPng(const std::string& path, RgbImage& image);

struct InkComparison {
  double inkA = 0.0, inkB = 0.0;  // summed darkness, 1 per black pixel
  double strayShare = 0.0;        // inked pixels of either unlike the other's pixels near them
};
// Compares two pictures of the same size; an inked pixel counts as matched when its colour
// lies within what the other picture shows within one pixel of it (anti-aliased edges differ
// from renderer to renderer by about a pixel).
InkComparison CompareInk(const RgbImage& a, const RgbImage& b);

// The full path of a program on PATH, or empty.
std::string FindProgram(const std::string& name);

}  // namespace kurvomat::testing
