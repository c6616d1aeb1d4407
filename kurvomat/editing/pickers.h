// Choosing an annotation or a spectrum on the screen: Right and Left step through them with
// a cross on the current one, Enter chooses, Esc leaves.
#pragma once

#include <cstdint>

namespace kurvomat {

class ObjList;
class SpectrumTable;

// Shows the picking help line; with annotations in the list, steps through them from the
// first (after the last comes the first again, and the other way round). True after Enter
// with the chosen annotation current; false after Esc or for an empty list. The cross is off
// the screen on return.
bool PickAnnotation(ObjList& list);

// Steps through spectra 1 .. count with the cross at each one's first point and its file
// name in the help line. The number chosen with Enter, 0 after Esc or with no spectrum.
std::int16_t PickSpectrum(const SpectrumTable& spectra);
std::int16_t PickSpectrum();  // the program's spectrum table

}  // namespace kurvomat
