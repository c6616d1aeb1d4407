// The coordinate readout in the top-left corner of the screen.
#include "kurvomat/editing/readout.h"

#include <utility>

#include "kurvomat/forms/real_text.h"
#include "kurvomat/render/plot_area.h"
#include "platform/graphics.h"

namespace kurvomat {

namespace {

constexpr int ReadoutColour = 15;
constexpr int BackgroundColour = 0;
constexpr int ReadoutWidth = 14;

// The readout's text settings and place, in the whole screen with clipping.
void MoveToReadout() {
  platform::SetTextStyle(0, 0, 1);
  platform::SetTextJustify(0, 0);
  platform::SetViewPort(0, 0, platform::GetMaxX(), platform::GetMaxY(), true);
  platform::MoveTo(0, platform::TextHeight("A"));
}

// Overdrawing in the background colour removes exactly the pixels the text set.
void WriteReadout(const std::string& text, int colour) {
  MoveToReadout();
  platform::SetColor(colour);
  platform::OutText(text);
}

}  // namespace

std::string ReadoutText(double x, double y) {
  return "x:" + SciRealText(x, ReadoutWidth) + "  y:" + SciRealText(y, ReadoutWidth);
}

void ShowReadout(std::string& previous, double x, double y) {
  std::string text = ReadoutText(x, y);
  WriteReadout(previous, BackgroundColour);
  WriteReadout(text, ReadoutColour);
  previous = std::move(text);
  const PlotArea& area = ThePlotArea();
  platform::SetViewPort(area.left, area.top, area.right, area.bottom, false);
}

void EraseReadout(const std::string& previous) { WriteReadout(previous, BackgroundColour); }

}  // namespace kurvomat
