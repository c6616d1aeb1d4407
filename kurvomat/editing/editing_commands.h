// Enters the editing commands into the main loop's command table, with the work around
// them: new annotations into the list, the choice of the spectrum, the integral's refusal.
#pragma once

#include <cstdint>
#include <functional>

#include "kurvomat/editing/new_annotations.h"

namespace kurvomat {

class CommandTable;
class ObjList;
class Spectrum;
class SpectrumTable;

// F4 .. F10, Del, Ctrl-F1, Ctrl-F2, Ctrl-F3 and Ctrl-F5 (scan codes 62 .. 68, 83, 94, 95, 96,
// 98); Del and Ctrl-F1 set the redraw flag, the others draw what they change themselves.
void EnterEditingCommands(CommandTable& table);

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
