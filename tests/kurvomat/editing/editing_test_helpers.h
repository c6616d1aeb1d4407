// Helpers of the tests of the editing tools: a plot on the screen to edit, keys driven by a
// key script, and the screen compared before and after.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kurvomat/render/render_test_helpers.h"

namespace kurvomat::editing_test {

// A screen with the frame of the axes 0..10 x 0..1 drawn (which sets the plot rectangle).
class EditScene : public render_testing::Scene {
 public:
  explicit EditScene(const char* mode = "vga");
  // Draws frame and spectra (and the annotations of the list) as the main loop does.
  void Draw();
};

// Makes the text the running key script; fails the test when it is refused.
void LoadKeys(const std::string& keys);
// True when every step of the script was used and no key is left in the buffer.
bool KeysUsedUp();

std::vector<std::uint8_t> Screen();
// Compares the screen with an earlier copy, naming the first differing pixel.
::testing::AssertionResult SameScreen(const std::vector<std::uint8_t>& before);
// The same, for the rows above the help line's strip only.
::testing::AssertionResult SameAboveHelpLine(const std::vector<std::uint8_t>& before);

// Absolute screen pixel of a point in axis units.
int PixelX(double x);
int PixelY(double y);

}  // namespace kurvomat::editing_test
