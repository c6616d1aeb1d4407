// Plot symbols at data points: a character centred on the point on either device, and the
// six geometric markers drawn on the plotter for "+", "d", "o", "v", "*" and "^".
#pragma once

#include <cstdint>

namespace kurvomat {

// The text of the plot symbols: a font and a character size in tenths (the display
// parameters' Font and SymbolSize).
struct SymbolText {
  std::int16_t font = 1;
  std::int16_t size = 12;
};

// Draws c centred on the current screen position, in the symbol text, horizontally. Leaves
// that font and size, centre/centre justification and the screen direction (1, 0) behind.
void DrawSymbol(char c, SymbolText text);
// The same at the pen position, in the current plot direction; nothing without a plot file.
void PlotSymbol(char c, SymbolText text);

// Draws the marker of c (upper-case form: "+" plus, "D" diamond, "O" circle of 16 chords,
// "V" square, "*" star, "^" triangle) centred on the pen position with relative moves, sized
// by the plotter width of an "A" in the symbol text (whose settings it leaves as DrawSymbol
// does); the pen ends at the centre. Any other character draws nothing.
void PlotMarker(char c, SymbolText text);

}  // namespace kurvomat
