// The plot rectangle on the screen, set by the renderer at the start of every drawing pass.
#pragma once

#include <cstdint>

namespace kurvomat {

// Absolute screen pixels. Drawings map into it with the viewport set to it, so pixel (0, 0)
// is its top-left corner.
struct PlotArea {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;

  std::int32_t Width() const { return std::int32_t{right} - left; }
  std::int32_t Height() const { return std::int32_t{bottom} - top; }
};

// The program's current plot rectangle.
PlotArea& ThePlotArea();

}  // namespace kurvomat
