// The plotter's program body: start-up in its fixed order, the interactive loop with its
// command table, and the end of the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kurvomat/editing/zoom.h"

namespace kurvomat {

// State of the main loop; commands change it.
struct MainLoopState {
  bool redraw = true;
  bool plotPending = false;
  std::string plotOutputName;  // a redraw writes the plot file while it is not empty
  bool quit = false;
  std::uint8_t lastKeyboardFlags = 0;
  std::string graphicFileName;
  std::vector<AxisRanges> zoomStack;  // the ranges before each mouse zoom, the last on top
};

MainLoopState& TheMainLoopState();

// Ctrl-F4: the plot file is written by the next redraw (asking first when it exists).
void WritePlotFile();
// Ctrl-F10: the plot file and, when asked for, the graphic are written, then the program ends.
void ExitWithPlot();

// 1 when a Ctrl key went down since the last call, -1 when it was released, 0 otherwise.
int CtrlKeyChange();

// One drawing pass: frame (opening the plot file when a name is set), spectra, annotations,
// and the plot file finished.
void DrawingPass();

// Start-up, loop and end; never returns (the program ends through the exit procedure).
[[noreturn]] void RunKurvomat();

}  // namespace kurvomat
