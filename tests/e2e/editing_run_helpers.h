// Helpers of the end-to-end tests of the editing commands: whole runs of the plotter in a
// scratch directory, its screenshots as palette indices, and the annotations it saved.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/png_image.h"
#include "support/test_support.h"

namespace editing_e2e {

// A screenshot of the program: one palette index per pixel, row by row.
using Screenshot = testing_support::PaletteImage;

// Reads an 8-bit palette PNG; an invalid Screenshot for anything else.
Screenshot ReadScreenshot(const std::string& path);

// A text alone on a black VGA screen, white in the 8 x 8 bitmap font, justified left and
// bottom at (x, y): how the program's readout and help lines must look.
Screenshot TextAlone(int x, int y, const std::string& text);

// True when the rectangle (inclusive) holds the same pixels in both pictures.
bool SameRegion(const Screenshot& a, const Screenshot& b, int left, int top, int right,
                int bottom);

// Where the crosshair (colour 4) stands: the column and the row holding most of its pixels.
bool FindCrosshair(const Screenshot& shot, int& x, int& y);

// An annotation as the saved graphic holds it.
struct StoredAnnotation {
  bool found = false;
  double x = 0.0;
  double y = 0.0;
  double angle = 0.0;
  int hJustify = 0;
  int vJustify = 0;
};

// The first annotation of a saved graphic whose text is exactly text (found by its record:
// x, y, angle, reserved, justification, text marker, length byte and the characters).
StoredAnnotation FindStoredAnnotation(const std::string& graphic, const std::string& text);
// Every place that reads as such a record (an empty text may also match other bytes).
std::vector<StoredAnnotation> FindStoredAnnotations(const std::string& graphic,
                                                    const std::string& text);

// A scratch directory holding the data files of a run.
class EditingRun : public ::testing::Test {
 protected:
  // Two straight parts: the x axis is scaled to 0..20, the y axis to 1..4; the centre is
  // (10, 2.5) and the cursor steps are 1 and 0.15.
  static constexpr const char* RampAsc = "Rampe\r\n0 1\r\n12.6 3\r\n";

  void Write(const std::string& name, const std::string& bytes);
  // Runs the plotter headless with the key script; the process must end by itself.
  testing_support::ProcessResult Run(const std::vector<std::string>& args,
                                     const std::string& keys);
  std::string Read(const std::string& name) const;
  // Both screenshots were written and hold the same picture (the encoder is deterministic).
  bool SameShots(const std::string& a, const std::string& b) const;
  void Remove(const std::string& name);
  Screenshot Shot(const std::string& name) const;
  bool Exists(const std::string& name) const;

  testing_support::TempDir dir;
};

}  // namespace editing_e2e
