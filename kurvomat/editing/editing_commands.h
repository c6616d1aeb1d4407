// The editing commands as the main loop's key table runs them, with the work around them:
// new annotations into the list, the choice of the spectrum, the integral's refusal.
#pragma once

#include <cstdint>
#include <functional>

#include "kurvomat/editing/new_annotations.h"

namespace kurvomat {

class ObjList;
class Spectrum;
class SpectrumTable;

// The creating commands (F7, F8, F9, Ctrl-F2) on the program's annotation list.
void CreateXValueMark();
void CreateYValueMark();
void CreateTextLabel();
void CreateArrow();
// The spectrum commands (Ctrl-F3, Ctrl-F5) on the program's spectrum table.
void IntegrateChosenSpectrum();
void MoveChosenSpectrum();

// A new annotation goes to the end of the list; one the user did not complete is taken out
// again. It was never shown, so it is removed without drawing: erasing it would cut a gap
// into whatever lies where it would have stood.
void AddNewAnnotation(ObjList& list, NewAnnotation created);

// The spectrum commands: the spectrum is chosen with the picker (nothing happens without
// spectra or after Esc) and the command gets its number's colour, (n mod highest colour
// number) + 1. A result of -1 shows the integral's refusal and waits for Esc.
void RunSpectrumCommand(SpectrumTable& spectra,
                        const std::function<std::int16_t(std::int16_t, Spectrum&)>& command);

}  // namespace kurvomat
