// The spectrum-parameter dialog (F3): offsets, multipliers, symbol, line styles and spline of
// each loaded spectrum, one spectrum per page.
#pragma once

#include <cstdint>
#include <memory>

#include "kurvomat/forms/input_form.h"

namespace kurvomat {

class SpectrumTable;

// The form of the dialog: window columns 1..35, rows 4..14, nine fields over a 54-byte edit
// record (four reals, symbol string of 1, line style, spline points, smoothing, spline style).
std::unique_ptr<InputForm> MakeSpectrumParamForm();

// The page (spectrum number) the dialog opens on; kept between openings, 1 at start.
std::uint8_t& SpectrumDialogPage();

// Edits the spectra in text mode. PgUp, PgDn and F10 store the page into its spectrum
// (an empty symbol as a blank, the smoothing interval as its absolute value), then PgUp and
// PgDn turn to the previous or next spectrum round the table; Esc leaves without storing the
// page shown; F9 shows the page again from its spectrum. With no spectrum loaded only a note
// is shown until Esc. Leaves graphics mode while open and enters it again (empty) afterwards;
// called outside graphics mode it stays in text mode.
void SpectrumParamDialog(SpectrumTable& table);

}  // namespace kurvomat
