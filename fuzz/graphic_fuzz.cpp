// Fuzz target: RestoreGraphic on a damaged saved graphic, in the current form and the form of
// version 1.1, and then a whole drawing pass of what was loaded (screen, and for some inputs
// the plot file), because a graphic that loads but breaks the drawing loses the user's work
// just the same.
// What loads is stored and loaded again for some inputs: storing it twice must give the
// same bytes, or a store and a load do not agree on what a graphic holds.
// Input: one byte of switches (bit 0: version 1.1, bit 1: drawing pass, bit 2: with a plot
// file, bit 3: the store round trip), then the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "kurvomat/editing/annotation.h"
#include "kurvomat/output/plot_device.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/shell/main_loop.h"
#include "kurvomat/shell/program_state.h"
#include "kurvomat/spectra/spectrum.h"
#include "kurvomat/storage/graphic_file.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "platform/program_start.h"

namespace {

void ResetProgramObjects() {
  kurvomat::ResetProgramState();
}

std::string ReadAll(const char* name) {
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) fuzzing::Fail("cannot read back a stored graphic");
  std::string bytes;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("KURVOMAT_VIDEO", "headless", 1);
  // A small screen keeps a pass cheap; the drawing code is the same at every size.
  setenv("KURVOMAT_MODE", "160x120", 1);
  unsetenv("KURVOMAT_KEYS");
  unsetenv("KURVOMAT_KEYS_FILE");
  fuzzing::EnterScratchDir();
  char name[] = "kurvomat";
  char* argv[] = {name, nullptr};
  if (!platform::StartProgram(1, argv)) fuzzing::Fail("StartProgram refused a headless start");
  if (!platform::EnterGraphics()) fuzzing::Fail("no graphics mode");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool version11 = (data[0] & 1) != 0;
  const bool pass = (data[0] & 2) != 0;
  const bool plot = (data[0] & 4) != 0;
  const bool roundTrip = (data[0] & 8) != 0;
  fuzzing::PutFile("g.kvg", fuzzing::AsText(data + 1, size - 1));

  ResetProgramObjects();
  kurvomat::SpectrumTable& table = kurvomat::TheSpectrumTable();
  kurvomat::DisplayParams& params = kurvomat::TheDisplayParams();
  if (!kurvomat::RestoreGraphic("g.kvg", version11, table, params,
                                kurvomat::TheAnnotationList())) {
    fuzzing::Fail("an existing graphic could not be opened");
  }
  if (table.count < 0 || table.count > kurvomat::MaxSpectra) fuzzing::Fail("spectrum count");
  if (params.XLabel.size() > kurvomat::AxisLabelCapacity ||
      params.YLabel.size() > kurvomat::AxisLabelCapacity ||
      params.PlotFileName.size() > kurvomat::PlotFileNameCapacity) {
    fuzzing::Fail("display parameter text beyond its capacity");
  }
  for (const kurvomat::Spectrum& s : table.slots) {
    if (s.fileName.size() > 79 || s.Count() > size) fuzzing::Fail("spectrum slot");
  }

  if (roundTrip) {
    if (kurvomat::StoreGraphic("once.kvg", table, params, kurvomat::TheAnnotationList())) {
      fuzzing::Fail("StoreGraphic failed");
    }
    kurvomat::SpectrumTable again;
    kurvomat::DisplayParams againParams;
    kurvomat::ObjList againAnnotations;
    if (!kurvomat::RestoreGraphic("once.kvg", false, again, againParams, againAnnotations) ||
        kurvomat::StoreGraphic("twice.kvg", again, againParams, againAnnotations)) {
      fuzzing::Fail("the stored graphic does not load and store again");
    }
    if (ReadAll("once.kvg") != ReadAll("twice.kvg")) {
      fuzzing::Fail("a stored graphic changes when it is loaded and stored again");
    }
    again.Done();
  }

  if (pass) {
    kurvomat::TheMainLoopState().plotOutputName = plot ? "p.plt" : "";
    // A pass may end the program on purpose (code 4 for a spectrum of fewer than 2 points,
    // a run-time error when the plot file cannot be written): that is a clean end.
    fuzzing::RunUntilHalt([] { kurvomat::DrawingPass(); });
    kurvomat::PlotEnd();
    kurvomat::TheMainLoopState().plotOutputName.clear();
  }
  ResetProgramObjects();
  return 0;
}
