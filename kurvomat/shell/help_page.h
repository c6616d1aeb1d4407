// F1 in the main loop: the help page over the picture.
#pragma once

#include <string>
#include <vector>

namespace kurvomat {

// Every key of the main loop with its sentence, the other keys and the mouse, the axis
// titles' placeholders and the command line's ex, ey, kx, ky (code page 437).
std::vector<std::string> MainHelpPage();

// Shows it until a key; the picture is as it was afterwards.
void ShowMainHelpPage();

}  // namespace kurvomat
