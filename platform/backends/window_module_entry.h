// The one function a window module exports, shared by the module and its loader: it opens the
// window and hands its backend over to the caller (nullptr, with why, on failure). C linkage,
// so that the loader finds it by the name below.
#pragma once

#include <string>

#include "platform/backend.h"

extern "C" platform::Backend* platform_open_window(std::string* why);

namespace platform {

inline constexpr char WindowModuleEntryName[] = "platform_open_window";
using WindowModuleEntry = decltype(&platform_open_window);

}  // namespace platform
