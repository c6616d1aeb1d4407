// Drawing of the spectra: each as a polyline in its line style with its plot symbol at every
// point and its smoothing spline, on the screen and into the plot file.
#pragma once

namespace kurvomat {

class Spectrum;
class SpectrumTable;

// Draws spectra 1 .. count, spectrum i in colour (i mod largest colour number) + 1. A key
// waiting (looked at, not read) before spectrum i lets spectrum i be drawn and stops the
// drawing after it. A spectrum of fewer than 2 points ends the program with code 4 before it
// is drawn.
void DrawAllSpectra(const SpectrumTable& spectra);
void DrawAllSpectra();  // the program's spectrum table

// Draws one spectrum in the current screen colour (nothing for a spectrum without points).
// On the plotter, with SoftClip on, segments with an end outside the axes and symbols at such
// points are left out; the screen clips at the plot rectangle. Afterwards: markup on, solid
// lines of thickness 1 on the screen, line type solid on the plotter.
void DrawSpectrum(const Spectrum& spectrum);

}  // namespace kurvomat
