// Kurvomat: the interactive plotter for spectra.
#include "kurvomat/shell/main_loop.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  if (!platform::StartProgram(argc, argv)) return 2;
  kurvomat::RunKurvomat();
}
