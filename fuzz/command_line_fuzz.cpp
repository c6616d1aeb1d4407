// Fuzz target: the plotter's command line and argument files, through ProcessCommandLine as
// the program runs it (argument list, parameter table, data files, saved graphics).
//
// ProcessCommandLine ends the program with Halt on every wrong parameter, so an exit
// procedure that throws stands in for the end of the process: the stack unwinds, the argument
// list and open files are released, and the next input starts from fresh program objects.
// Driving the whole function rather than its pieces keeps the order of the parameters'
// effects (settings in force at each "f", "r" only in first place) under test too.
//
// Input: lines up to a line "--" are the command-line parameters (at most 12); the rest is
// the argument file a.kvp. The scratch directory holds a data file d.asc and a saved graphic
// g.kvg for parameters to name. Inputs naming other directories are skipped.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "kurvomat/editing/annotation.h"
#include "kurvomat/render/axis_scaling.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/shell/command_line.h"
#include "kurvomat/spectra/data_reader.h"
#include "kurvomat/spectra/spectrum.h"
#include "kurvomat/shell/program_state.h"
#include "kurvomat/storage/graphic_file.h"
#include "platform/program.h"
#include "platform/program_start.h"

namespace {

void ResetProgramObjects() {
  kurvomat::ResetProgramState();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("KURVOMAT_VIDEO", "headless", 1);
  unsetenv("KURVOMAT_KEYS");
  unsetenv("KURVOMAT_KEYS_FILE");
  fuzzing::EnterScratchDir();
  fuzzing::PutFile("d.asc", "Titel\n1 2 3\n2 4 6\n3 8 9\n4 16 12\n");
  // A saved graphic of one spectrum and one label, as the program writes it.
  ResetProgramObjects();
  kurvomat::SpectrumTable& table = kurvomat::TheSpectrumTable();
  table.count = 1;
  table.Slot(1).Init(-1, "*", "d.asc", 1, 2);
  for (int i = 0; i < 3; ++i) {
    table.Slot(1).Append(std::make_unique<kurvomat::DataPoint>(i, i * i, 1.0));
  }
  kurvomat::TheAnnotationList().Append(
      std::make_unique<kurvomat::TextLabel>(1.0, 2.0, 0.0, 0, 0, "Peak"));
  if (kurvomat::StoreGraphic("g.kvg")) fuzzing::Fail("cannot write g.kvg");
  ResetProgramObjects();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzzing::AsText(data, size);
  if (input.find_first_of("/\\") != std::string_view::npos) return 0;
  std::vector<std::string> parameters{"kurvomat"};
  std::string_view argumentFile;
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    if (line == "--") {
      argumentFile = input;
      break;
    }
    if (parameters.size() > 12 || line.find('\0') != std::string_view::npos) return 0;
    parameters.emplace_back(line);
  }
  fuzzing::PutFile("a.kvp", argumentFile);

  std::vector<char*> argv;
  for (std::string& p : parameters) argv.push_back(p.data());
  argv.push_back(nullptr);
  if (!platform::StartProgram(static_cast<int>(parameters.size()), argv.data())) {
    fuzzing::Fail("StartProgram refused a headless start");
  }
  ResetProgramObjects();
  fuzzing::RunUntilHalt([] { kurvomat::ProcessCommandLine(); });

  const kurvomat::SpectrumTable& table = kurvomat::TheSpectrumTable();
  if (table.count < 0 || table.count > kurvomat::MaxSpectra) fuzzing::Fail("spectrum count");
  const kurvomat::DisplayParams& params = kurvomat::TheDisplayParams();
  if (params.XLabel.size() > kurvomat::AxisLabelCapacity ||
      params.YLabel.size() > kurvomat::AxisLabelCapacity ||
      params.PlotFileName.size() > kurvomat::PlotFileNameCapacity) {
    fuzzing::Fail("display parameter text beyond its capacity");
  }
  // The file pattern is whole, as given; the stored names keep what their field holds.
  for (int slot = 1; slot <= table.count; ++slot) {
    if (table.Slot(slot).fileName.size() > kurvomat::FileNameCapacity) {
      fuzzing::Fail("spectrum file name beyond its capacity");
    }
  }
  ResetProgramObjects();
  return 0;
}
