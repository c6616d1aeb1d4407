// Choosing and holding the backend in use.
#include "platform/backend.h"

#include <cstdlib>

#ifdef PLATFORM_HAVE_SDL
#include "platform/backends/sdl/sdl_backend.h"
#endif

namespace platform {

namespace {

// Never destroyed: the exit handlers that shut the backend down may run after the static
// destructors of this file.
std::unique_ptr<Backend>& Slot() {
  static auto* backend = new std::unique_ptr<Backend>(MakeHeadlessBackend());
  return *backend;
}

bool noWindow = false;

bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

Backend& ActiveBackend() { return *Slot(); }

void InstallBackend(std::unique_ptr<Backend> backend) {
  Slot() = backend ? std::move(backend) : MakeHeadlessBackend();
}

void ShutdownBackend() { InstallBackend(nullptr); }

bool WindowBackendBuilt() {
#ifdef PLATFORM_HAVE_SDL
  return true;
#else
  return false;
#endif
}

bool HeadlessForWantOfAWindow() { return noWindow; }

bool SelectBackend(std::string_view video, std::string& message) {
  noWindow = false;
  if (video == "headless") {
    InstallBackend(nullptr);
    return true;
  }
  bool asked = video == "window";
  if (!asked && !video.empty()) {
    message = "KURVOMAT_VIDEO=" + std::string(video) + ": unbekannt (window oder headless)";
    return false;
  }
  if (!WindowBackendBuilt()) {
    if (!asked) {
      InstallBackend(nullptr);
      noWindow = true;
      return true;
    }
    message = "KURVOMAT_VIDEO=window: ohne SDL2 gebaut, kein Fenster m\x94glich";
    return false;
  }
  if (!asked && !DisplayAvailable()) {
    InstallBackend(nullptr);
    noWindow = true;
    return true;
  }
#ifdef PLATFORM_HAVE_SDL
  std::string why;
  auto window = MakeSdlBackend(why);
  if (window) {
    InstallBackend(std::move(window));
    return true;
  }
  if (!asked) {
    InstallBackend(nullptr);
    noWindow = true;
    return true;
  }
  message = "KURVOMAT_VIDEO=window: kein Fenster m\x94glich: " + why;
  return false;
#else
  return true;
#endif
}

}  // namespace platform
