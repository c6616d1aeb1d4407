// The pickers of annotations and spectra.
#include "kurvomat/editing/pickers.h"

#include <algorithm>
#include <string>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/help_line.h"
#include "kurvomat/editing/markers.h"
#include "kurvomat/forms/form_key.h"
#include "kurvomat/spectra/obj_list.h"
#include "kurvomat/spectra/spectrum.h"

namespace kurvomat {

namespace {

// The annotation list holds annotations only (a loaded graphic brings nothing else).
const Annotation& CurrentAnnotation(const ObjList& list) {
  return static_cast<const Annotation&>(*list.Current());
}

}  // namespace

bool PickAnnotation(ObjList& list) {
  ShowHelpLine("", HelpPickKeys);
  if (list.IsEmpty()) return false;
  list.First();
  ToggleAnnotationCross(CurrentAnnotation(list));
  for (;;) {
    const FormKey key = ReadFormKey();
    if (key == KeyEnter || key == KeyEsc) {
      ToggleAnnotationCross(CurrentAnnotation(list));
      return key == KeyEnter;
    }
    if (key != KeyRight && key != KeyLeft) continue;
    ToggleAnnotationCross(CurrentAnnotation(list));
    if (key == KeyRight) {
      list.Next();
      if (list.AtEnd()) list.First();
    } else if (list.Current() == list.FirstNode()) {
      list.Last();
    } else {
      list.Prev();
    }
    ToggleAnnotationCross(CurrentAnnotation(list));
  }
}

// The help line is written while the cross is off: a cross reaching into the help line's
// strip would otherwise leave marks there when it is taken away.
std::int16_t PickSpectrum(const SpectrumTable& spectra) {
  const int count = std::clamp<int>(spectra.count, 0, MaxSpectra);
  if (count == 0) return 0;
  int n = 1;
  for (;;) {
    const Spectrum& spectrum = spectra.Slot(n);
    ShowHelpLine(spectrum.fileName + " ", HelpPickKeys);
    ToggleSpectrumCross(spectrum);
    const FormKey key = ReadFormKey();
    ToggleSpectrumCross(spectrum);
    if (key == KeyEnter) return static_cast<std::int16_t>(n);
    if (key == KeyEsc) return 0;
    if (key == KeyRight) n = n == count ? 1 : n + 1;
    if (key == KeyLeft) n = n == 1 ? count : n - 1;
  }
}

std::int16_t PickSpectrum() { return PickSpectrum(TheSpectrumTable()); }

}  // namespace kurvomat
