// The screen line style that stands for a spectrum line type.
#pragma once

#include <cstdint>

namespace kurvomat {

// Thickness 1. -1 solid; 0 the empty user pattern (nothing visible); 1 dotted; 2 centre line;
// 3 dashed; 4, 5, 6 the sparse user patterns 0004, 0005, 0006 hex; any other value solid.
void ScreenLineStyle(std::int16_t lineType);

}  // namespace kurvomat
