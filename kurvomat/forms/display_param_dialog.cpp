// The display-parameter dialog.
#include "kurvomat/forms/display_param_dialog.h"

#include <array>
#include <span>

#include "kurvomat/forms/bool_field.h"
#include "kurvomat/forms/form_colour.h"
#include "kurvomat/forms/help_page.h"
#include "kurvomat/forms/int_field.h"
#include "kurvomat/forms/real_field.h"
#include "kurvomat/forms/string_field.h"
#include "kurvomat/render/axis_scaling.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/console.h"
#include "platform/graphics.h"

namespace kurvomat {

namespace {

// The record after its two-byte type tag is what the form covers.
constexpr std::size_t TagSize = 2;

// This and the next three helpers return the base type, so that fields of different kinds go into
// the form through the same Add call.
std::unique_ptr<FormField> Real(int x, int y, const char* label, int width, int decimals) {
  return std::make_unique<RealField>(x, y, label, width, decimals);
}
std::unique_ptr<FormField> Int(int x, int y, const char* label, std::int32_t min, std::int32_t max) {
  return std::make_unique<IntField>(x, y, label, min, max);
}
std::unique_ptr<FormField> Text(int x, int y, const char* label, std::size_t capacity) {
  return std::make_unique<StringField>(x, y, label, static_cast<int>(capacity));
}
std::unique_ptr<FormField> Flag(int x, int y, const char* label) {
  return std::make_unique<BoolField>(x, y, label);
}

// Clears a logarithmic flag whose axis has data at or below 0.
void CorrectLogFlags(DisplayParams& params, const DataRange& range) {
  // Both ends must be above 0: a range of 0 to 100 clears the flag. Written as a negation, the
  // test clears it for NaN too.
  if (!(range.xMin > 0 && range.xMax > 0)) params.XLog = false;
  if (!(range.yMin > 0 && range.yMax > 0)) params.YLog = false;
}

// Starts from the current record, so the type tag in its first two bytes keeps its value while the
// form's bytes are laid over the rest. The flags are corrected last, because FromRecord would
// bring back the entered ones.
void Commit(const InputForm& form, DisplayParams& params, const DataRange& range) {
  auto record = params.ToRecord();
  form.CopyToRecord(std::span(record).subspan(TagSize));
  params.FromRecord(record);
  CorrectLogFlags(params, range);
}

void DrawScreen() {
  // The window covers the whole console first, so that rows 1 and 25, outside the form's rows 3 to
  // 23, can be reached.
  platform::Window(1, 1, platform::ConsoleColumns, platform::ConsoleRows);
  SetFormColour(FormColour::Screen);
  platform::ClrScr();
  SetFormColour(FormColour::Frame);
  platform::GotoXY(1, 1);
  platform::ClrEol();
  platform::Write("KURVOMAT, Eingabe der Display- Parameter");
  platform::GotoXY(1, 25);
  platform::ClrEol();
  platform::Write("Esc-Abbruch  F9-Auto  F10-Quit");
}

}  // namespace

// The order of the Add calls is the record layout: bytes pass between form and record by position,
// not by label or place on the screen. A field added, dropped, reordered or given another size
// shifts what all later fields read and write, so the display record must change with it. The
// coordinates can change freely; 18 fields stand in the left column and 17 in the right.
std::unique_ptr<InputForm> MakeDisplayParamForm() {
  auto form = std::make_unique<InputForm>(1, 3, 80, 23);
  form->Add(Real(3, 2, " X-Min    ", 14, 6));
  form->Add(Real(3, 3, " X-Max    ", 14, 6));
  form->Add(Real(3, 4, " X-Start  ", 14, 6));
  form->Add(Real(3, 5, " Delta-X  ", 14, 6));
  form->Add(Int(3, 6, " Tick-X   ", 0, 3));
  form->Add(Int(3, 7, " Kl.Tick-X", 0, 50));
  form->Add(Int(3, 8, " X-Exp    ", -999, 999));
  form->Add(Real(3, 9, " Y-Min    ", 14, 6));
  form->Add(Real(3, 10, " Y-Max    ", 14, 6));
  form->Add(Real(3, 11, " Y-Start  ", 14, 6));
  form->Add(Real(3, 12, " Delta-Y  ", 14, 6));
  form->Add(Int(3, 13, " Tick-Y   ", 0, 3));
  form->Add(Int(3, 14, " Kl.Tick-Y", 0, 50));
  form->Add(Int(3, 15, " Y-Exp    ", -999, 999));
  form->Add(Int(3, 16, " Achs-Stift", 0, 6));
  form->Add(Int(3, 17, " Tick-Pen ", 0, 6));
  form->Add(Int(3, 18, " Lab.-Pen ", 0, 6));
  form->Add(Int(3, 19, " Spek.-Pen", 0, 6));
  // The right column goes on where the left one ended in the record. The capacities of the text
  // fields are part of the layout, so they use the constants shared with the display parameters.
  form->Add(Text(36, 2, " X-Label  ", AxisLabelCapacity));
  form->Add(Text(36, 3, " Y-Label  ", AxisLabelCapacity));
  form->Add(Flag(36, 4, " Log (X)  "));
  form->Add(Flag(36, 5, " Log (Y)  "));
  form->Add(Int(36, 6, " Nachk.-X ", 0, 6));
  form->Add(Int(36, 7, " Nachk.-Y ", 0, 6));
  form->Add(Int(36, 8, " Schrift  ", 1, 3));
  form->Add(Int(36, 9, " H\x94./Seite", 50, 200));
  form->Add(Int(36, 10, " Lab.Gr\x94\xE1.", 0, 100));
  form->Add(Int(36, 11, " Sc.Lab.Gr", 0, 100));
  form->Add(Int(36, 12, " Sym.Gr\x94\xE1.", 0, 100));
  form->Add(Real(36, 13, " Stauch-F.", 4, 2));
  form->Add(Flag(36, 14, " Softclip."));
  form->Add(Flag(36, 15, " Dateinamen"));
  form->Add(Text(36, 16, " Plotdatei ", PlotFileNameCapacity));
  form->Add(Flag(36, 17, " Graph.-Si"));
  form->Add(Flag(36, 18, " Rahmen.RO"));
  return form;
}

// The form edits a copy of the record, and params changes only through Commit and AutoScale. Each
// pass of the loop fills the form from params again, and once the loop ends the flags are compared
// with those at the start to decide on converting annotations.
void DisplayParamDialog(DisplayParams& params, const DataRange& range, ObjList& annotations) {
  // What the annotation conversion needs of the values the dialog started from.
  const bool oldXLog = params.XLog;
  const bool oldYLog = params.YLog;
  const double oldXMin = params.XMin, oldXMax = params.XMax;
  const double oldYMin = params.YMin, oldYMax = params.YMax;

  const bool wasGraphics = platform::InGraphics();
  if (wasGraphics) platform::LeaveGraphics();
  DrawScreen();

  std::unique_ptr<InputForm> form = MakeDisplayParamForm();
  static constexpr std::array<std::string_view, 4> about = {{
      "Min und Max sind die Enden der Achsen, Start und Schritt die der Teilung, Exponent die "
      "Zehnerpotenz, durch die die Zahlen an den Teilstrichen geteilt sind.",
      "Die Zehnerpotenz erscheint nur im Achsentitel, und nur dort, wo er ein $ oder & "
      "enth\x84lt: $ wird zu 10 hoch Exponent, & zu 10 hoch minus Exponent. Beispiel: "
      "\"Zeit [$s]\" mit Exponent 3 wird zu \"Zeit [10^3^s]\" (10 hoch 3 vor s); ohne $ "
      "oder & steht die Potenz nirgends.",
      "Nachkommastellen gelten f\x81r die Zahlen an den Teilstrichen (Kommandozeile kx<n>, "
      "ky<n>); ex und ey auf der Kommandozeile halten den Exponenten der x- und y-Achse auf 0.",
      "Log. schaltet eine Achse logarithmisch; Plotdatei ist der Name der Plotdatei.",
  }};
  // Lives until the function returns, so it spans every pass of the loop below.
  FormScope scope(FormHelpPage("Hilfe: Darstellungsparameter (F2)", about));
  for (bool done = false; !done;) {
    // Read afresh on each pass: after F9 the form shows the scaled values and any log flag that
    // Commit cleared, after PgUp or PgDn the values last committed.
    const auto record = params.ToRecord();
    form->CopyFromRecord(std::span(record).subspan(TagSize));
    form->Show(true);
    switch (form->Edit()) {
      case KeyQuit:
        Commit(*form, params, range);
        done = true;
        break;
      case KeyAuto:
        // Committed before scaling, so that AutoScale starts from params with the entered values
        // and the corrected log flags. The dialog stays open, and the next pass shows the result.
        Commit(*form, params, range);
        AutoScale(range.xMin, range.xMax, range.yMin, range.yMax, params);
        break;
      case KeyEsc:
        // Drops only what was typed since the last commit; what an earlier F9 put into params
        // stays.
        done = true;
        break;
      default:  // PgUp, PgDn: shown again from the record, edits dropped
        break;
    }
  }

  // Also after Esc: an F9 before it may have switched a flag.
  if (params.XLog && !oldXLog) {
    // Start and end states are compared, not single steps: a flag switched on with F9 and off
    // again before leaving converts nothing. The conversion gets the axis ends from before the
    // dialog and those in force now, as both may have changed.
    ConvertXToLog(oldXMin, oldXMax, params.XMin, params.XMax, annotations);
  } else if (!params.XLog && oldXLog) {
    ConvertXToLinear(oldXMin, oldXMax, params.XMin, params.XMax, annotations);
  }
  // The y axis is judged by itself, so one dialog may convert one axis, both or neither, and even
  // in opposite directions.
  if (params.YLog && !oldYLog) {
    ConvertYToLog(oldYMin, oldYMax, params.YMin, params.YMax, annotations);
  } else if (!params.YLog && oldYLog) {
    ConvertYToLinear(oldYMin, oldYMax, params.YMin, params.YMax, annotations);
  }

  // Destroys the form while the screen is still in text mode; left to the end of the function, its
  // destructor would run after graphics mode was entered.
  form.reset();
  if (wasGraphics) platform::EnterGraphics();
}

}  // namespace kurvomat
