// The temporary markers of the pickers and of the rotation: crosses on annotations and
// spectra, and the direction ray. Each is drawn in exclusive-or: drawing it again removes it.
#pragma once

namespace kurvomat {

class Annotation;
class Spectrum;

// A yellow cross of 41 pixels (20 each way) at the annotation's anchor on the screen.
void ToggleAnnotationCross(const Annotation& annotation);

// The same cross at the first point of the spectrum as it is drawn (its multipliers and
// offsets applied); nothing for a spectrum without points.
void ToggleSpectrumCross(const Spectrum& spectrum);

// A red line from the screen position of (x, y) (data units) in the direction angle
// (radians, counter-clockwise), as long as the largest screen column number.
void ToggleDirectionRay(double x, double y, double angle);

}  // namespace kurvomat
