// The window backend as a module of its own (the shared object of the platform_sdl target),
// loaded only when a window is to open: a headless run never loads SDL or its libraries.
//
// The module is looked for next to the executable, then in ../lib/kurvomat/ relative to it
// (the installed layout, and the build tree's: programs in bin/, the module in lib/kurvomat/).
// It uses the platform of the program that loads it, so that program exports its platform
// symbols (the CMake function platform_window_host does that).
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"

namespace platform {

// A WindowFactory: loads the module on first use (kept loaded to the end) and opens its
// window. nullptr, with why, when the build has no window backend, the module is missing or
// does not load, or the window cannot be opened.
std::unique_ptr<Backend> LoadWindowModule(std::string& why);

// Whether the window backend can be had: it was built and its module is found and loads.
// When not, why says so (if given).
bool WindowBackendBuilt(std::string* why = nullptr);

}  // namespace platform
