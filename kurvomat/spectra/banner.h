// The banner line that opens every text screen of the plotter.
#pragma once

#include <string_view>

namespace kurvomat {

// The version of the programs, as the banner and --version show it.
inline constexpr std::string_view ProgramVersion = "3.2";
inline constexpr std::string_view ProgramBanner = "Kurvomat 3.2  -  Darstellung von Spektren";

}  // namespace kurvomat
