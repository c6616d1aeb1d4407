// The editing commands the main loop's key table runs.
#include "kurvomat/editing/editing_commands.h"

#include <algorithm>
#include <utility>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/annotation_commands.h"
#include "kurvomat/editing/help_line.h"
#include "kurvomat/editing/integrate_spectrum.h"
#include "kurvomat/editing/move_spectrum.h"
#include "kurvomat/editing/pickers.h"
#include "kurvomat/spectra/obj_list.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/graphics.h"

namespace kurvomat {

namespace {

// IntegrateSpectrum also returns this value when the user presses Esc at a limit, so the refusal
// text appears then too.
constexpr std::int16_t CommandRefused = -1;

// The user's input in make() is finished before the list is changed.
void Create(NewAnnotation (*make)()) { AddNewAnnotation(TheAnnotationList(), make()); }

void OnSpectrum(const std::function<std::int16_t(std::int16_t, Spectrum&)>& command) {
  RunSpectrumCommand(TheSpectrumTable(), command);
}

}  // namespace

// A null annotation leaves the list untouched. The removal works on the current node, so nothing
// may move the list's position between Append and ExtractCurrent.
void AddNewAnnotation(ObjList& list, NewAnnotation created) {
  if (!created.annotation) return;
  const bool completed = created.completed;
  list.Append(std::move(created.annotation));
  if (!completed) list.ExtractCurrent();
}

void RunSpectrumCommand(SpectrumTable& spectra,
                        const std::function<std::int16_t(std::int16_t, Spectrum&)>& command) {
  const std::int16_t n = PickSpectrum(spectra);
  if (n == 0) return;
  const int maxColour = std::max(platform::GetMaxColor(), 1);
  // The lower bound of 1 prevents a modulus of zero. With a highest colour of 15, spectrum 14 gets
  // colour 15 and spectrum 15 gets 1, so colour 0 is not used.
  const auto colour = static_cast<std::int16_t>(n % maxColour + 1);
  if (command(colour, spectra.Slot(n)) == CommandRefused) ShowHelpLine("", HelpIntegralRefused);
}

void CreateXValueMark() { Create(NewXValueMark); }
void CreateYValueMark() { Create(NewYValueMark); }
void CreateTextLabel() { Create(NewTextLabel); }
void CreateArrow() { Create(NewArrow); }

void IntegrateChosenSpectrum() {
  OnSpectrum([](std::int16_t colour, Spectrum& s) { return IntegrateSpectrum(colour, s); });
}

void MoveChosenSpectrum() {
  // Moving has no refusal: the fixed 0 keeps RunSpectrumCommand from showing the integral's
  // message.
  OnSpectrum([](std::int16_t colour, Spectrum& s) -> std::int16_t {
    MoveSpectrum(colour, s);
    return 0;
  });
}

}  // namespace kurvomat
