// The plotter's program body: start-up, the interactive loop and the end of the program.
#include "kurvomat/shell/main_loop.h"

#include <cerrno>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/annotation_commands.h"
#include "kurvomat/editing/annotation_list.h"
#include "kurvomat/editing/help_line.h"
#include "kurvomat/output/device_round.h"
#include "kurvomat/editing/zoom.h"
#include "kurvomat/output/plot_device.h"
#include "kurvomat/render/axis_scaling.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_frame.h"
#include "kurvomat/render/spectrum_drawing.h"
#include "kurvomat/shell/command_line.h"
#include "kurvomat/shell/key_table.h"
#include "kurvomat/shell/exit_procedure.h"
#include "kurvomat/shell/output_name.h"
#include "kurvomat/spectra/exit_codes.h"
#include "kurvomat/spectra/spectrum.h"
#include "kurvomat/storage/graphic_file.h"
#include "kurvomat/storage/settings_file.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/fonts/fonts.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/program.h"
#include "platform/program_start.h"

namespace kurvomat {
namespace {

// Help line 32 for a file: 1 J, 0 N, -1 Esc.
int AskOverwrite(const std::string& name) {
  return ShowHelpLine(platform::NameToCp437(name), HelpOverwriteQuestion);
}

std::string PlotOutputNameFromParams() {
  return BuildOutputName(TheDisplayParams().PlotFileBase(), ".Plt", false);
}

std::string GraphicFileNameFromParams() {
  return BuildOutputName(TheDisplayParams().PlotFileBase(), ".kvg", true);
}

void StoreGraphicReporting(const std::string& name) {
  if (const platform::WriteFailure failure = StoreGraphic(name)) {
    ReportUnwrittenFile(name, *failure);
  }
}

// Outside any command the mouse zooms: a rectangle dragged with the left button becomes the
// axis ranges, the right button goes back to the ranges before the last zoom.
void ZoomBack() {
  MainLoopState& state = TheMainLoopState();
  if (state.zoomStack.empty()) return;
  ZoomRanges(state.zoomStack.back(), TheDisplayParams(), TheAnnotationList());
  state.zoomStack.pop_back();
  ClearScreen();  // the old axes' labels lie outside the plot rectangle
  state.redraw = true;
}

void MainLoopMouse(const platform::MouseEvent& event) {
  MainLoopState& state = TheMainLoopState();
  if (event.action == platform::MouseAction::RightDown) {
    ZoomBack();
  } else if (event.action == platform::MouseAction::LeftDown) {
    if (const auto rect = DragRectangle(event)) {
      DisplayParams& params = TheDisplayParams();
      state.zoomStack.push_back(RangesOf(params));
      ZoomRanges(ZoomedRanges(params, rect->x1, rect->y1, rect->x2, rect->y2), params,
                 TheAnnotationList());
      ClearScreen();
      state.redraw = true;
    }
  }
}

}  // namespace

void WritePlotFile() {
  MainLoopState& state = TheMainLoopState();
  state.plotOutputName = PlotOutputNameFromParams();
  if (FileExists(state.plotOutputName) && AskOverwrite(state.plotOutputName) != 1) {
    state.plotOutputName.clear();
    return;
  }
  state.plotPending = true;
  state.redraw = true;
}

void ExitWithPlot() {
  MainLoopState& state = TheMainLoopState();
  state.redraw = true;
  state.plotOutputName = PlotOutputNameFromParams();
  // A plot file named like the graphic ("bild.kvg") would replace the graphic saved below in
  // the same pass: the plot takes the default extension instead, so both files are written.
  if (TheDisplayParams().SaveGraphic &&
      platform::SameFile(state.plotOutputName, GraphicFileNameFromParams())) {
    state.plotOutputName = BuildOutputName(TheDisplayParams().PlotFileBase(), ".Plt", true);
  }
  if (FileExists(state.plotOutputName)) {
    const int answer = AskOverwrite(state.plotOutputName);
    if (answer == 1) {
      state.plotPending = true;
    } else {
      state.plotPending = false;
      state.plotOutputName.clear();
      if (answer == -1) return;  // cancelled: redrawn on the screen only
    }
  } else {
    state.plotPending = true;
  }
  state.quit = true;

  if (!TheDisplayParams().SaveGraphic) return;
  state.graphicFileName = GraphicFileNameFromParams();
  // A graphic has no place beside a device (/dev/null.kvg, /dev/stdout.kvg): the run says so.
  // Beside a FIFO it is a file like any other.
  if (platform::InPlaceTarget(state.plotOutputName) == platform::InPlaceKind::Device) {
    ReportUnwrittenFile(state.graphicFileName,
                        platform::FileFailure{platform::DosError::AccessDenied, ENXIO,
                                              state.graphicFileName});
    return;
  }
  if (!FileExists(state.graphicFileName)) {
    StoreGraphicReporting(state.graphicFileName);
    return;
  }
  switch (AskOverwrite(state.graphicFileName)) {
    case 1: StoreGraphicReporting(state.graphicFileName); break;
    case -1: state.quit = false; break;
    default: break;
  }
}

namespace {

void StartUp() {
  // The settings, the data files, the graphic and the output names all are looked up now.
  const platform::DirectoryListingScope startUp;
  TheSpectrumTable().Init();
  platform::SetBreakCheck(false);
  TheAnnotationList().Done();
  LoadSettings();
  InstallExitProcedure();
  platform::SetBreakCheck(true);
  for (int font : {2, 3, 1}) {
    if (platform::StrokeFontData(font).empty()) platform::Halt(ExitGraphics);
  }

  ProcessCommandLine();
  DataRange& range = TheDataRange();
  TheSpectrumTable().ComputeDataRange(range);
  // Nobody could see the graphics or type: the exit procedure says how to run without a screen.
  if (!platform::NoScreenHint().empty() || !platform::EnterGraphics()) platform::Halt(ExitGraphics);
  range.WidenZeroWidth();
  const StartupSwitches& switches = TheStartupSwitches();
  if (!switches.graphicLoaded && !switches.keepLastScaling) {
    AutoScale(range.xMin, range.xMax, range.yMin, range.yMax, TheDisplayParams());
  }
}

void WaitForExtendedKey() {
  MainLoopState& state = TheMainLoopState();
  for (;;) {
    // Reading the status byte is the wait: it lets the script go on and sleeps a little.
    platform::MouseEvent mouse;
    while (!platform::KeyPressed()) {
      const int change = CtrlKeyChange();
      if (change == 1) ShowHelpLine("", HelpCtrlKeys);
      if (change == -1) ShowHelpLine("", HelpMainKeys);
      if (platform::TakeMouseEvent(mouse)) {
        MainLoopMouse(mouse);
        if (state.redraw) return;
      }
    }
    const std::uint8_t key = platform::ReadKey();
    if (key == platform::KeyCodeBackspace) {
      ZoomBack();
      return;
    }
    if (key != 0) continue;  // other character keys do nothing here
    const std::uint8_t scanCode = platform::ReadKey();
    if (const Command* command = TheCommandTable().Find(scanCode)) {
      const platform::DirectoryListingScope oneCommand;
      command->run();
      if (command->redraw == RedrawAfter::On) state.redraw = true;
    }
    return;
  }
}

}  // namespace

MainLoopState& TheMainLoopState() {
  static MainLoopState state;
  return state;
}

int CtrlKeyChange() {
  MainLoopState& state = TheMainLoopState();
  const std::uint8_t flags = platform::KeyboardFlags();
  const bool now = (flags & platform::CtrlHeldBit) != 0;
  const bool before = (state.lastKeyboardFlags & platform::CtrlHeldBit) != 0;
  state.lastKeyboardFlags = flags;
  if (now && !before) return 1;
  if (!now && before) return -1;
  return 0;
}

void DrawingPass() {
  const platform::DirectoryListingScope onePass;  // the plot file is looked up and written
  const int w = platform::GetMaxX() + 1;
  const int h = platform::GetMaxY() + 1;
  DrawPlotFrame(TheDisplayParams(), RoundDevice(0.15 * w), RoundDevice(0.1 * h),
                RoundDevice(0.9 * w), RoundDevice(0.8 * h), TheMainLoopState().plotOutputName);
  DrawAllSpectra();
  HighlightAll(TheAnnotationList());
  PlotAll(TheAnnotationList());
  PlotEnd();
}

void RunKurvomat() {
  StartUp();
  MainLoopState& state = TheMainLoopState();
  for (;;) {
    if (state.redraw) {
      DrawingPass();
      state.redraw = false;
    }
    if (state.plotPending) {
      state.plotPending = false;
      state.plotOutputName.clear();
    }
    ShowHelpLine("", HelpMainKeys);
    if (state.quit) break;
    WaitForExtendedKey();
  }
  PlotEnd();
  TheSpectrumTable().Done();
  TheAnnotationList().Done();
  platform::Halt(ExitNormal);
}

}  // namespace kurvomat
