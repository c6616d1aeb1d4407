// The settings file "Kurvomat.ini": the display parameters of the last normal run.
#pragma once

#include <string_view>

#include "platform/files.h"

namespace kurvomat {

class DisplayParams;

inline constexpr std::string_view SettingsFileName = "Kurvomat.ini";

// Type index 13 and the 229-byte display record (231 bytes); the 1.1 form holds type index 3
// and the 228-byte record.
// Defaults, then the stored values when the file can be read; afterwards PlotFileName is
// empty and both axes are linear whatever the file held.
void LoadSettings(DisplayParams& params, std::string_view fileName = SettingsFileName);
// Replaces the previous file only when complete (and on the disk first); a failure, which the
// result names, keeps the previous file.
[[nodiscard]] platform::WriteFailure SaveSettings(DisplayParams& params,
                                                  std::string_view fileName = SettingsFileName);

// With the program's display parameters and the file in the current directory.
void LoadSettings();

}  // namespace kurvomat
