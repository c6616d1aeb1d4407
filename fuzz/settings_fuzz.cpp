// Fuzz target: LoadSettings on a damaged or foreign settings file, and SaveSettings of what
// was loaded read back again: a settings file that loads must survive the next run's
// round trip unchanged.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz_support.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/storage/settings_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterScratchDir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::PutFile("Kurvomat.ini", fuzzing::AsText(data, size));
  kurvomat::DisplayParams params;
  kurvomat::LoadSettings(params, "Kurvomat.ini");
  if (!params.PlotFileName.empty() || params.XLog || params.YLog) {
    fuzzing::Fail("plot file name or logarithmic axes kept from the settings file");
  }
  if (params.XLabel.size() > kurvomat::AxisLabelCapacity ||
      params.YLabel.size() > kurvomat::AxisLabelCapacity) {
    fuzzing::Fail("axis title beyond its capacity");
  }
  // Only a fraction of the inputs: every save syncs a file.
  if (size % 16 == 0) {
    if (kurvomat::SaveSettings(params, "again.ini")) fuzzing::Fail("SaveSettings failed");
    kurvomat::DisplayParams again;
    kurvomat::LoadSettings(again, "again.ini");
    if (again.XLabel != params.XLabel || again.YLabel != params.YLabel ||
        std::memcmp(&again.XMin, &params.XMin, sizeof params.XMin) != 0 ||
        again.HeightToWidth != params.HeightToWidth || again.Font != params.Font ||
        again.FrameTopRight != params.FrameTopRight) {
      fuzzing::Fail("settings changed in a save and load");
    }
  }
  return 0;
}
