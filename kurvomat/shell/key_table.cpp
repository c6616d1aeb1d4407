// The main loop's key table.
#include "kurvomat/shell/key_table.h"

#include <array>

#include "kurvomat/editing/annotation_commands.h"
#include "kurvomat/editing/annotation_list.h"
#include "kurvomat/editing/editing_commands.h"
#include "kurvomat/forms/display_param_dialog.h"
#include "kurvomat/forms/spectrum_param_dialog.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/shell/help_page.h"
#include "kurvomat/shell/main_loop.h"
#include "kurvomat/shell/screen_file.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/keyboard.h"

namespace kurvomat {

namespace {

using platform::CtrlFunctionKeyScan;
using platform::FunctionKeyScan;
using platform::ScanDelete;
// Holds the main loop's keys in one constant array that serves two readers: the help page lists
// its rows through MainKeyTable, and StartupCommandTable turns the rows with a command into the
// table the loop searches by scan code. The wrappers below give commands that need arguments the
// plain signature a row can hold. TheCommandTable keeps the one changeable table; entering a
// command there changes neither the array nor the help page.
constexpr RedrawAfter Off = RedrawAfter::Unchanged;
// The loop sets its redraw flag after a command marked On and leaves the flag alone after Off. Off
// therefore does not rule out a redraw: WritePlotFile is marked Off and sets the flag itself, but
// not when the user declines to overwrite the file.
constexpr RedrawAfter On = RedrawAfter::On;

// A row stores a bare function pointer without parameters, so this wrapper and the ones after it
// fetch the shared objects at each key press.
void ParamDialog() { DisplayParamDialog(TheDisplayParams(), TheDataRange(), TheAnnotationList()); }
void SpectrumDialog() { SpectrumParamDialog(TheSpectrumTable()); }
void EditText() { EditAnnotationText(TheAnnotationList()); }
void Delete() { DeleteAnnotation(TheAnnotationList()); }
void Rotate() { RotateAnnotation(TheAnnotationList()); }
void Move() { MoveAnnotation(TheAnnotationList()); }
void NewAxisTitles() { ResetAxisTitles(TheAnnotationList()); }

// Texts in code page 437: \x84 ä, \x94 ö, \x81 ü, \x8E Ä, \xE1 ß.
constexpr std::array<KeyBinding, 19> Keys = {{
    {FunctionKeyScan(1), "F1", ShowMainHelpPage, Off,
     "zeigt diese Hilfeseite; jede Taste f\x81hrt zum Bild zur\x81" "ck."},
    {FunctionKeyScan(2), "F2", ParamDialog, On,
     "\x94" "ffnet den Dialog der Darstellungsparameter (Achsen, Teilung)."},
    {FunctionKeyScan(3), "F3", SpectrumDialog, On,
     "\x94" "ffnet den Dialog der Spektrenparameter (Faktoren, Linien)."},
    {FunctionKeyScan(4), "F4", EditText, Off,
     "w\x84hlt eine Beschriftung aus und \x84ndert ihren Text."},
    {FunctionKeyScan(5), "F5", Delete, Off, "w\x84hlt eine Beschriftung aus und l\x94scht sie."},
    {FunctionKeyScan(6), "F6", Rotate, Off,
     "w\x84hlt eine Beschriftung aus und dreht sie mit + und -."},
    {FunctionKeyScan(7), "F7", CreateXValueMark, Off,
     "setzt mit dem Fadenkreuz eine Marke mit dem x-Wert der Stelle."},
    {FunctionKeyScan(8), "F8", CreateYValueMark, Off,
     "setzt mit dem Fadenkreuz eine Marke mit dem y-Wert der Stelle."},
    {FunctionKeyScan(9), "F9", CreateTextLabel, Off,
     "setzt mit dem Fadenkreuz einen Text, den man danach eintippt."},
    {FunctionKeyScan(10), "F10", Move, Off,
     "w\x84hlt eine Beschriftung aus und verschiebt sie mit dem Fadenkreuz."},
    {ScanDelete, "Del", ClearScreen, On, "l\x94scht den Bildschirm und zeichnet das Bild neu."},
    {CtrlFunctionKeyScan(1), "Ctrl-F1", NewAxisTitles, On,
     "setzt die Achsentitel neu an ihre Standardpl\x84tze."},
    {CtrlFunctionKeyScan(2), "Ctrl-F2", CreateArrow, Off,
     "setzt mit dem Fadenkreuz einen Pfeil nach rechts (F6 dreht ihn)."},
    {CtrlFunctionKeyScan(3), "Ctrl-F3", IntegrateChosenSpectrum, Off,
     "integriert ein gew\x84hltes Spektrum zwischen zwei Grenzen."},
    {CtrlFunctionKeyScan(4), "Ctrl-F4", WritePlotFile, Off,
     "schreibt das Bild in die Plotdatei (Name im F2-Dialog)."},
    {CtrlFunctionKeyScan(5), "Ctrl-F5", MoveChosenSpectrum, Off,
     "verschiebt ein gew\x84hltes Spektrum mit dem Fadenkreuz."},
    {CtrlFunctionKeyScan(6), "Ctrl-F6", SaveScreenFile, Off,
     "speichert das Bild als kurvomat-<Datum>-<Zeit>.png (auch Druck)."},
    {CtrlFunctionKeyScan(10), "Ctrl-F10", ExitWithPlot, On,
     "schreibt Plotdatei und Graphik und beendet das Programm."},
    {FunctionKeyScan(11), "F11", nullptr, Off,
     "schaltet den Vollbildmodus ein und aus (auch Alt-Enter)."},
}};

}  // namespace

// The span points into a constant with static lifetime, so callers may keep it. The array's length
// is written out: with fewer rows than the stated count, the rest would be empty rows that show as
// blank lines in the help.
std::span<const KeyBinding> MainKeyTable() { return Keys; }

// Builds a fresh table on each call, so changes to one result do not reach another. If two rows
// had the same scan code, the later one would win.
CommandTable StartupCommandTable() {
  CommandTable t;
  for (const KeyBinding& k : Keys) {
    // F11 has a help sentence but no command; its slot stays empty, and Find returns nullptr for
    // it.
    if (k.run != nullptr) t.Enter(k.scanCode, k.run, k.redraw);
  }
  return t;
}

// Filled on the first call and shared from then on.
CommandTable& TheCommandTable() {
  static CommandTable table = StartupCommandTable();
  return table;
}

}  // namespace kurvomat
