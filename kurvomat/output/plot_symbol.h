// Plot symbols at data points: a character centred on the point on either device, and the
// six geometric markers drawn on the plotter for "+", "d", "o", "v", "*" and "^".
#pragma once

namespace kurvomat {

// Draws c centred on the current screen position, in font Font at SymbolSize / 10 of the
// current display parameters, horizontally. Leaves those text settings, centre/centre
// justification and the screen direction (1, 0) behind.
void DrawSymbol(char c);
// The same at the pen position, in the current plot direction; nothing without a plot file.
void PlotSymbol(char c);

// Draws the marker of c (upper-case form: "+" plus, "D" diamond, "O" circle of 16 chords,
// "V" square, "*" star, "^" triangle) centred on the pen position with relative moves, sized
// by the plotter width of an "A" at the current text settings; the pen ends at the centre.
// Any other character draws nothing.
void PlotMarker(char c);

}  // namespace kurvomat
