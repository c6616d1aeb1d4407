// SDL2 window backend.
#include "platform/backends/sdl/sdl_backend.h"

namespace platform {

std::unique_ptr<Backend> MakeSdlBackend(std::string& why) {
  why = "not yet";
  return nullptr;
}

}  // namespace platform
