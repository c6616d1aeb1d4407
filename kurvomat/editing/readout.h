// The coordinate readout of the crosshair: a line of text in the top-left corner of the
// screen showing the cursor's position in axis units.
#pragma once

#include <string>

namespace kurvomat {

// "x:" + x + "  y:" + y, each number in scientific notation in 14 characters, for example
// "x: 1.25000E+0000  y:-3.40000E-0001".
std::string ReadoutText(double x, double y);

// Overwrites the text previous (the readout shown last, empty for none) with the readout of
// (x, y) and returns that in previous. White on the background, in the 8 x 8 bitmap font,
// its baseline one character height below the top edge; the viewport is the plot rectangle
// without clipping afterwards.
void ShowReadout(std::string& previous, double x, double y);

// Takes the readout text off the screen again (whole-screen viewport afterwards).
void EraseReadout(const std::string& previous);

}  // namespace kurvomat
