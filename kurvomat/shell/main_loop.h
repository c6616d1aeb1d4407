// The plotter's program body: start-up in its fixed order, the interactive loop with its
// command table, and the end of the program.
#pragma once

#include <cstdint>
#include <string>

#include "kurvomat/shell/command_table.h"

namespace kurvomat {

// State of the main loop; commands change it.
struct MainLoopState {
  bool redraw = true;
  bool plotPending = false;
  std::string plotOutputName;  // a redraw writes the plot file while it is not empty
  bool quit = false;
  std::uint8_t lastKeyboardFlags = 0;
  std::string graphicFileName;
};

MainLoopState& TheMainLoopState();
CommandTable& TheCommandTable();
// The table as the program starts with it: the main loop's own commands and those the other
// parts of the program enter.
CommandTable StartupCommandTable();

// 1 when a Ctrl key went down since the last call, -1 when it was released, 0 otherwise.
int CtrlKeyChange();

// One drawing pass: frame (opening the plot file when a name is set), spectra, annotations,
// and the plot file finished.
void DrawingPass();

// Start-up, loop and end; never returns (the program ends through the exit procedure).
[[noreturn]] void RunKurvomat();

}  // namespace kurvomat
