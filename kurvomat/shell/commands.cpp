// Enters the commands of the editing tools and the dialogs into the main loop's table.
#include "kurvomat/shell/commands.h"

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/editing_commands.h"
#include "kurvomat/forms/display_param_dialog.h"
#include "kurvomat/forms/spectrum_param_dialog.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/spectra/spectrum.h"

namespace kurvomat {

void EnterCommands(CommandTable& table) {
  table.Enter(60, [] {  // F2
    DisplayParamDialog(TheDisplayParams(), TheDataRange(), TheAnnotationList());
  }, RedrawAfter::On);
  table.Enter(61, [] { SpectrumParamDialog(TheSpectrumTable()); }, RedrawAfter::On);  // F3
  EnterEditingCommands(table);
}

}  // namespace kurvomat
