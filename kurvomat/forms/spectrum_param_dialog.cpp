// The spectrum-parameter dialog.
#include "kurvomat/forms/spectrum_param_dialog.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>

#include "kurvomat/forms/form_colour.h"
#include "kurvomat/forms/help_page.h"
#include "kurvomat/forms/int_field.h"
#include "kurvomat/forms/real_field.h"
#include "kurvomat/forms/string_field.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace kurvomat {

namespace {

// The edit record, little-endian:
//   0 x offset, 8 y offset, 16 x multiplier, 24 y multiplier (reals)
//  32 plot symbol (length byte, one character)
//  34 line style, 38 spline points, 50 spline line style (int32)
//  42 smoothing interval (real)
constexpr std::size_t RecordSize = 54;
using EditRecord = std::array<std::uint8_t, RecordSize>;

// Shifting the bits out lowest byte first fixes the record's byte order whatever the host's is.
// The caller must leave room for eight bytes from at.
void PutReal(EditRecord& r, std::size_t at, double v) {
  const auto u = std::bit_cast<std::uint64_t>(v);
  for (std::size_t i = 0; i < 8; ++i) r[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}
double GetReal(const EditRecord& r, std::size_t at) {
  std::uint64_t u = 0;
  // The test decrements the unsigned index, so the body sees 7 down to 0 and the loop ends without
  // needing a negative value.
  for (std::size_t i = 8; i-- > 0;) u = u << 8 | r[at + i];
  return std::bit_cast<double>(u);
}
// The cast to unsigned keeps the bit pattern: -1 is stored as four bytes of 0xFF.
void PutInt(EditRecord& r, std::size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (std::size_t i = 0; i < 4; ++i) r[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}
// Returns the raw 32 bits without a sign; ToSpectrum narrows them to the signed or unsigned 16-bit
// type of each member.
std::uint32_t GetInt(const EditRecord& r, std::size_t at) {
  std::uint32_t u = 0;
  for (std::size_t i = 4; i-- > 0;) u = u << 8 | r[at + i];
  return u;
}

// The offsets follow the order in which MakeSpectrumParamForm adds its fields: four reals from 0,
// the symbol at 32, integers at 34 and 38, a real at 42 and an integer at 50. A field added, moved
// or resized there has to be matched here and in ToSpectrum.
EditRecord FromSpectrum(const Spectrum& s) {
  EditRecord r{};
  PutReal(r, 0, s.xOffset);
  PutReal(r, 8, s.yOffset);
  PutReal(r, 16, s.xMultiplier);
  PutReal(r, 24, s.yMultiplier);
  r[32] = 1;
  r[33] = static_cast<std::uint8_t>(s.plotSymbol);
  PutInt(r, 34, s.lineStyle);  // signed: -1 stays -1
  // Widened without a sign, so 40000 points stay 40000 and do not turn negative.
  PutInt(r, 38, static_cast<std::int32_t>(std::uint32_t{s.splinePoints}));
  PutReal(r, 42, s.smoothing);
  PutInt(r, 50, s.splineLineStyle);
  return r;
}

// The reverse of FromSpectrum, except that an empty symbol comes back as a blank and a negative
// smoothing interval loses its sign.
void ToSpectrum(const EditRecord& r, Spectrum& s) {
  s.xOffset = GetReal(r, 0);
  s.yOffset = GetReal(r, 8);
  s.xMultiplier = GetReal(r, 16);
  s.yMultiplier = GetReal(r, 24);
  s.plotSymbol = r[32] == 0 ? ' ' : static_cast<char>(r[33]);
  // Keeps the low 16 bits and reads them as signed: 0xFFFFFFFF becomes 0xFFFF and then -1.
  s.lineStyle = static_cast<std::int16_t>(static_cast<std::uint16_t>(GetInt(r, 34)));
  s.splinePoints = static_cast<std::uint16_t>(GetInt(r, 38));
  s.smoothing = std::fabs(GetReal(r, 42));
  s.splineLineStyle = static_cast<std::int16_t>(static_cast<std::uint16_t>(GetInt(r, 50)));
}

void WriteFrameLine(int row, const std::string& text) {
  SetFormColour(FormColour::Frame);
  platform::GotoXY(1, row);
  // Clears the row first, or the end of a longer file name from the previous page would remain
  // behind a shorter one.
  platform::ClrEol();
  // A long file name is cut at the screen edge rather than wrapped into the next row.
  platform::Write(text.substr(0, platform::ConsoleColumns));
}

void WaitForEsc() {
  for (;;) {
    const std::uint8_t ch = platform::ReadKey();
    if (ch == platform::KeyCodeEsc) return;
    // An extended key arrives as 0 and then its scan code. Left unread, a scan code equal to the
    // Esc code would end the wait.
    if (ch == 0) platform::ReadKey();  // the scan code of an extended key
  }
}

}  // namespace

// Hands out a reference to a function-local static, so the dialog turns pages by assigning to it
// and the last page survives the call.
std::uint8_t& SpectrumDialogPage() {
  static std::uint8_t page = 1;
  return page;
}

std::unique_ptr<InputForm> MakeSpectrumParamForm() {
  auto form = std::make_unique<InputForm>(1, 4, 35, 14);
  form->Add(std::make_unique<RealField>(3, 2, " X-Offset        ", 14, 6));
  form->Add(std::make_unique<RealField>(3, 3, " Y-Offset        ", 14, 6));
  form->Add(std::make_unique<RealField>(3, 4, " X-Multiplikator ", 14, 6));
  form->Add(std::make_unique<RealField>(3, 5, " Y-Multiplikator ", 14, 6));
  form->Add(std::make_unique<StringField>(3, 6, " Plotsymbol      ", 1));
  form->Add(std::make_unique<IntField>(3, 7, " Linien Stil     ", -1, 6));
  // The limits are those of the 16-bit unsigned member that ToSpectrum casts to, so an accepted
  // number is not cut there.
  form->Add(std::make_unique<IntField>(3, 8, " Splinepunkte    ", 0, 65535));
  form->Add(std::make_unique<RealField>(3, 9, " Gl\x84tt.intervall ", 14, 6));
  form->Add(std::make_unique<IntField>(3, 10, " Linien Sti.Spli.", -1, 6));
  return form;
}

void SpectrumParamDialog(SpectrumTable& table) {
  // Noted before the mode changes, because both ways out of the function need it to decide whether
  // to enter graphics again.
  const bool wasGraphics = platform::InGraphics();
  if (wasGraphics) platform::LeaveGraphics();
  platform::Window(1, 1, platform::ConsoleColumns, platform::ConsoleRows);
  SetFormColour(FormColour::Screen);
  platform::ClrScr();
  WriteFrameLine(1, "KURVOMAT, Eingabe der Spektrenparameter");

  const int count = std::min<int>(table.count, MaxSpectra);
  if (count <= 0) {
    SetFormColour(FormColour::Frame);  // only the note itself, the row stays as it is
    platform::GotoXY(1, 3);
    platform::Write("Kein Spektrum geladen! <ESC>");
    WaitForEsc();
    if (wasGraphics) platform::EnterGraphics();
    return;
  }
  WriteFrameLine(25, "PgDn n\x84" "chstes  PgUp voriges  Esc-Abbruch  F10-Quit");

  // The page left last time may lie beyond the table (a different set of spectra).
  std::uint8_t& page = SpectrumDialogPage();
  if (page < 1 || page > count) page = 1;

  std::unique_ptr<InputForm> form = MakeSpectrumParamForm();
  static constexpr std::array<std::string_view, 2> about = {{
      "Jedes Spektrum hat eine Seite: Offset und Multiplikator verschieben und strecken es "
      "(gezeichnet wird Wert * Multiplikator + Offset), Plotsymbol und Linien Stil bestimmen "
      "sein Aussehen.",
      "Splinepunkte > 0 zeichnet eine Spline-Kurve mit so vielen Punkten; Gl\x84tt.intervall "
      "gl\x84ttet sie, Linien Sti.Spli. ist ihr Linienstil.",
  }};
  FormScope scope(FormHelpPage("Hilfe: Spektrenparameter (F3)", about));
  // Each pass rebuilds the record from the spectrum. A key that neither stores nor ends the dialog
  // therefore drops the edits and shows the stored values again.
  for (bool done = false; !done;) {
    Spectrum& spectrum = table.Slot(page);
    EditRecord record = FromSpectrum(spectrum);
    WriteFrameLine(2, "Spektrum: " + spectrum.fileName + "  X" + std::to_string(spectrum.xColumn) +
                          " Y" + std::to_string(spectrum.yColumn));
    form->CopyFromRecord(record);
    form->Show(true);
    const FormKey key = form->Edit();
    // Esc is left out on purpose of the stored keys: its edits stay in the form and the spectrum
    // is untouched. The reference still names the page being left, as the page number changes only
    // below.
    if (key == KeyPageUp || key == KeyPageDown || key == KeyQuit) {
      form->CopyToRecord(record);
      ToSpectrum(record, spectrum);
    }
    // The sum is formed as an int and compared before it is stored in the byte, so it cannot wrap
    // early. With three spectra, PgDn on page 3 gives 1 and PgUp on page 1 gives 3.
    if (key == KeyPageDown) page = page + 1 > count ? 1 : page + 1;
    if (key == KeyPageUp) page = page - 1 < 1 ? count : page - 1;
    if (key == KeyQuit || key == KeyEsc) done = true;
  }

  form.reset();
  if (wasGraphics) platform::EnterGraphics();
}

}  // namespace kurvomat
