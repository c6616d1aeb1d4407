// Ctrl-F3: the integral of a spectrum between two limits chosen with the crosshair, against
// the straight baseline through them, shown as a hatched area and a result label.
#pragma once

#include <cstdint>

namespace kurvomat {

class ObjList;
class Spectrum;

// Refused (-1) unless the spectrum is drawn as read (multipliers 1, offsets 0) on linear
// axes. Otherwise the user picks two limits (the crosshair's x on the spectrum, its y the
// baseline's height there); Esc or a limit beyond the spectrum gives -1. The limits are put
// in the order of the polyline; the area between spectrum and baseline is hatched in colour,
// and a text label with the area in scientific notation is appended to labels at the first
// limit and highlighted: 0. The hatching is a screen effect only, gone at the next redraw.
std::int16_t IntegrateSpectrum(std::int16_t colour, const Spectrum& spectrum, ObjList& labels);
std::int16_t IntegrateSpectrum(std::int16_t colour, const Spectrum& spectrum);  // the program's list

}  // namespace kurvomat
