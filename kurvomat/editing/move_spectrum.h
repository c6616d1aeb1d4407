// Ctrl-F5: moving a spectrum by putting its first point at a place chosen with the crosshair.
#pragma once

#include <cstdint>

namespace kurvomat {

class Spectrum;

// The offsets change so that the first point is drawn at the chosen place; the multipliers
// stay. The spectrum is redrawn there in colour (taken off its old place first); Esc leaves
// everything as it was. Nothing for a spectrum without points.
void MoveSpectrum(std::int16_t colour, Spectrum& spectrum);

}  // namespace kurvomat
