// The banner line that opens every text screen of the plotter.
#pragma once

#include <string_view>

namespace kurvomat {

inline constexpr std::string_view ProgramBanner = "Kurvomat 3.2  -  Darstellung von Spektren";

}  // namespace kurvomat
