// Kurvomat: the interactive plotter for spectra.
#include <string>

#include "kurvomat/shell/banner.h"
#include "kurvomat/shell/main_loop.h"
#include "kurvomat/shell/usage_screen.h"
#include "platform/console.h"
#include "platform/info_option.h"
#include "platform/program.h"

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
  if (!platform::StartProgram(argc, argv)) return 2;
  kurvomat::RunKurvomat();
}
