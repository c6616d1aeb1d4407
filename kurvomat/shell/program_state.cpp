// The start-up state of the whole plotter.
#include "kurvomat/shell/program_state.h"

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/crosshair.h"
#include "kurvomat/forms/spectrum_param_dialog.h"
#include "kurvomat/output/plot_device.h"
#include "kurvomat/output/stroke_text.h"
#include "kurvomat/render/axis_scaling.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/render/screen_line_cache.h"
#include "kurvomat/render/spline.h"
#include "kurvomat/shell/command_line.h"
#include "kurvomat/shell/exit_procedure.h"
#include "kurvomat/shell/key_table.h"
#include "kurvomat/shell/main_loop.h"
#include "kurvomat/spectra/data_reader.h"
#include "kurvomat/spectra/spectrum.h"
#include "kurvomat/storage/graphic_file.h"
#include "platform/mouse.h"
#include "platform/overlay.h"

namespace kurvomat {

void ResetProgramState() {
  // The plot device first: dropping an open plot must not see half-reset parameters.
  ResetPlotDevice();
  ResetExitProcedure();

  TheDisplayParams().Init();
  TheSpectrumTable().Done();
  TheSpectrumTable().Init();
  TheDataRange() = DataRange{};
  TheAnnotationList().Done();
  ThePlotArea() = PlotArea{};
  TheReaderSettings() = ReaderSettings{};
  TheStartupSwitches() = StartupSwitches{};
  TheExponentSwitches() = ExponentSwitches{};
  Version11Files() = false;
  TheMainLoopState() = MainLoopState{};
  TheCommandTable() = StartupCommandTable();
  TheCrosshair() = Crosshair{};
  SpectrumDialogPage() = 1;
  ResetStrokeText();
  ReleaseSplineBuffers();
  TheScreenLineCache().Clear();
  // What the window shows over the picture, and pointer events not yet taken.
  platform::HideOverlayPage();
  platform::HideOverlayLine();
  platform::ClearMouse();
}

}  // namespace kurvomat
