// The entry point through which a program that loaded the window module opens its window.
#include <memory>
#include <string>

#include "platform/backends/sdl/sdl_backend.h"
#include "platform/backends/window_module_entry.h"

extern "C" platform::Backend* platform_open_window(std::string* why) {
  return platform::MakeSdlBackend(*why).release();
}
