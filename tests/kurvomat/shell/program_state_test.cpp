// ResetProgramState: every part of the program's state back at its start-up value.
#include "kurvomat/shell/program_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/crosshair.h"
#include "kurvomat/forms/spectrum_param_dialog.h"
#include "kurvomat/output/plot_device.h"
#include "kurvomat/output/stroke_text.h"
#include "kurvomat/render/axis_scaling.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/render/screen_line_cache.h"
#include "kurvomat/shell/command_line.h"
#include "kurvomat/shell/key_table.h"
#include "kurvomat/shell/main_loop.h"
#include "kurvomat/spectra/data_reader.h"
#include "kurvomat/spectra/spectrum.h"
#include "kurvomat/storage/graphic_file.h"
#include "platform/mouse.h"
#include "platform/overlay.h"
#include "platform/program.h"
#include "support/test_support.h"

namespace kurvomat {
namespace {

// Only its address counts: the exit-procedure part needs something other than nullptr to install.
void SomeExitProc() {}

// Each part is pushed off its start value, checked to be off it, reset, and checked to be back, so
// a part the reset forgets fails under its own name. The reset runs once per part, so every part
// after the first starts from a freshly reset program.
TEST(ProgramStateTest, ResetReturnsEveryPartToItsStartUpValue) {
  struct Part {
    const char* name;
    std::function<void()> change;
    // Has to be false after change and true after the reset.
    std::function<bool()> atStart;
  };
  testing_support::TempDir dir;
  // Declared before the table because the plot device's lambdas hold plotName by reference: the
  // name and its directory must outlive the loop that calls them.
  const std::string plotName = dir.File("p.plt");
  // Start-up is not zero everywhere: the main loop wants its redraw flag set, text markup is on,
  // the dialog stands at page 1, and the command table is filled, so after change enters a null
  // command at 97 the reset must bring a real one back. The plot device must also leave no file
  // behind, although its plot was begun and not ended.
  const std::vector<Part> parts = {
      {"display parameters", [] { TheDisplayParams().XMax = 5; TheDisplayParams().Font = 3; },
       [] { DisplayParams fresh; fresh.Init(); return TheDisplayParams().XMax == fresh.XMax &&
                                                   TheDisplayParams().Font == fresh.Font; }},
      {"spectrum table",
       [] {
         // Count and slot are changed separately since the reset has to clear both: a count of 0
         // alone would leave the point and the column numbers standing in slot 1.
         TheSpectrumTable().count = 1;
         TheSpectrumTable().Slot(1).Init(-1, "*", "a.asc", 1, 2);
         TheSpectrumTable().Slot(1).Append(std::make_unique<DataPoint>(1, 2, 0));
       },
       [] { return TheSpectrumTable().count == 0 && TheSpectrumTable().Slot(1).Count() == 0 &&
                   TheSpectrumTable().Slot(1).xColumn == 0; }},
      {"data range", [] { TheDataRange().xMax = 9; }, [] { return TheDataRange().xMax == 0; }},
      {"annotation list", [] { TheAnnotationList().Append(std::make_unique<TextLabel>()); },
       [] { return TheAnnotationList().Count() == 0; }},
      {"plot area", [] { ThePlotArea() = PlotArea{1, 2, 3, 4}; },
       [] { return ThePlotArea().right == 0 && ThePlotArea().bottom == 0; }},
      {"reader settings", [] { TheReaderSettings().xColumn = 4; TheReaderSettings().filePattern.assign(1, 'x'); },
       [] { return TheReaderSettings().xColumn == 1 && TheReaderSettings().filePattern.empty(); }},
      {"start-up switches", [] { TheStartupSwitches().keepLastScaling = true; },
       [] { return !TheStartupSwitches().keepLastScaling; }},
      {"exponent switches", [] { TheExponentSwitches().fixedY = true; },
       [] { return !TheExponentSwitches().fixedY; }},
      {"version-1.1 switch", [] { Version11Files() = true; }, [] { return !Version11Files(); }},
      {"main loop", [] { TheMainLoopState().quit = true; TheMainLoopState().plotOutputName.assign(1, 'x'); },
       [] { return !TheMainLoopState().quit && TheMainLoopState().plotOutputName.empty() &&
                   TheMainLoopState().redraw; }},
      {"command table", [] { TheCommandTable().Enter(97, nullptr, RedrawAfter::On); },
       [] { return TheCommandTable().Find(97) != nullptr; }},
      {"crosshair", [] { TheCrosshair().Init(3, 4); TheCrosshair().visible = true; },
       [] { return TheCrosshair().x == 0 && !TheCrosshair().visible; }},
      {"spectrum dialog page", [] { SpectrumDialogPage() = 3; },
       [] { return SpectrumDialogPage() == 1; }},
      {"stroke-text engine", [] { SetTextMarkup(false); }, [] { return TextMarkup(); }},
      {"plot device", [&] { PlotBegin(0, 0, 1, 1, 1.0, 77, plotName); },
       [&] { return !PlotActive() && !std::filesystem::exists(plotName); }},
      {"kept screen lines",
       [] {
         const Spectrum& s = TheSpectrumTable().Slot(2);
         ScreenLineCache& cache = TheScreenLineCache();
         // Start may hand back null and Add may refuse the call; then nothing is finished, and the
         // check that follows change is there to report it.
         ScreenLineRecord* record = cache.Start(s, ScreenLineKey(s, TheDisplayParams(), {}), 4, 4);
         if (record != nullptr && record->Add(ScreenLineCall::LineTo(1, 2))) cache.Finish(*record);
       },
       [] { return TheScreenLineCache().HeldCalls() == 0; }},
      {"exit procedures", [] { platform::SetExitProc(SomeExitProc); },
       [] { return platform::GetExitProc() == nullptr; }},
      {"window question", [] { platform::ShowOverlayLine("Frage"); },
       [] { return !platform::OverlayLineShown(); }},
      {"pointer events", [] { platform::PushMouseEvent(platform::MouseEvent{}); },
       [] { platform::MouseEvent e; return !platform::TakeMouseEvent(e); }},
  };
  for (const Part& part : parts) {
    SCOPED_TRACE(part.name);
    part.change();
    // Keeps the last check from passing for nothing: the data range goes to xMax 9, and only
    // because that reads as changed does the 0 after the reset prove anything.
    EXPECT_FALSE(part.atStart()) << "the change did not take";
    ResetProgramState();
    EXPECT_TRUE(part.atStart());
  }
}

}  // namespace
}  // namespace kurvomat
