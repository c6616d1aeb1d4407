// Kurvomat: the interactive plotter for spectra.
#include <string>

#include "kurvomat/shell/main_loop.h"
#include "kurvomat/shell/usage_screen.h"
#include "kurvomat/spectra/banner.h"
#include "kurvomat/spectra/exit_codes.h"
#include "platform/backends/window_module.h"
#include "platform/console.h"
#include "platform/info_option.h"
#include "platform/program_start.h"

int main(int argc, char** argv) {
  // Answered before the program starts: no backend, no window, no settings file.
  switch (platform::FindInfoOption(argc, argv)) {
    case platform::InfoOption::Help:
      kurvomat::PrintUsage();
      return 0;
    case platform::InfoOption::Version:
      platform::StdOut(std::string(kurvomat::ProgramBanner) + "\n");
      platform::FlushStd();
      return 0;
    case platform::InfoOption::None:
      break;
  }
  // The window is SDL's, in a module loaded only when a window is to open.
  if (!platform::StartProgram(argc, argv, platform::LoadWindowModule)) {
    return kurvomat::ExitStartRefused;
  }
  kurvomat::RunKurvomat();
}
