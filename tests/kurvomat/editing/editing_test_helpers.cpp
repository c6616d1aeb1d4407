// Helpers of the tests of the editing tools.
#include "kurvomat/editing/editing_test_helpers.h"

#include <gtest/gtest.h>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/annotation_list.h"
#include "kurvomat/editing/crosshair.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/render/plot_frame.h"
#include "kurvomat/render/spectrum_drawing.h"
#include "platform/graphics.h"
#include "platform/key_script.h"
#include "platform/keyboard.h"

namespace kurvomat::editing_test {

namespace {

// Sets up a plot for the editing tests, feeds them scripted keys and compares copies of the frame
// buffer. A test draws its scene, keeps the result of Screen(), runs a command and passes the copy
// to one of the two Same functions, which differ only in how many rows they give to Compare.
// PixelX and PixelY add the plot rectangle's corner, so a scene must have drawn its frame before
// them.
constexpr int HelpStripRows = 12;

::testing::AssertionResult Compare(const std::vector<std::uint8_t>& before, int rows) {
  const std::vector<std::uint8_t> now = Screen();
  const int width = platform::GetMaxX() + 1;
  if (now.size() != before.size()) return ::testing::AssertionFailure() << "screen size changed";
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < width; ++x) {
      // One byte per pixel, row after row: at a width of 640, x 5 in row 2 is element 1285.
      const std::size_t i = static_cast<std::size_t>(y) * width + x;
      if (now[i] != before[i]) {
        // int{} makes the stream print a colour number; a std::uint8_t would come out as a
        // character.
        return ::testing::AssertionFailure()
               << "first difference at x " << x << ", y " << y << ": " << int{now[i]}
               << " instead of " << int{before[i]};
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

EditScene::EditScene(const char* mode) : Scene(mode) {
  DisplayParams& p = Params();
  p.XMin = 0;
  p.XMax = 10;
  p.YMin = 0;
  p.YMax = 1;
  p.XTickStep = 2;
  p.YTickStep = 0.2;
  DrawFrame();
}

void EditScene::Draw() {
  platform::ClearDevice();
  DrawFrame();
  DrawAllSpectra();
  HighlightAll(TheAnnotationList());
}

// A failed ASSERT leaves only this function, so the calling test runs on without the script.
void LoadKeys(const std::string& keys) {
  std::string message;
  ASSERT_TRUE(platform::LoadKeyScript(keys, message)) << message;
}

bool KeysUsedUp() { return !platform::ScriptHasSteps() && !platform::KeyPressed(); }

std::vector<std::uint8_t> Screen() {
  return {platform::FrameBuffer().begin(), platform::FrameBuffer().end()};
}

::testing::AssertionResult SameScreen(const std::vector<std::uint8_t>& before) {
  return Compare(before, platform::GetMaxY() + 1);
}

::testing::AssertionResult SameAboveHelpLine(const std::vector<std::uint8_t>& before) {
  return Compare(before, platform::GetMaxY() + 1 - HelpStripRows);
}

int PixelX(double x) { return ThePlotArea().left + ScreenX(x); }
int PixelY(double y) { return ThePlotArea().top + ScreenY(y); }

}  // namespace kurvomat::editing_test
