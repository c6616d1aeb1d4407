// Choosing and holding the backend in use.
#include "platform/backend.h"

#include <cstdlib>

#include "platform/graphics.h"
#include "platform/screen_hooks.h"

namespace platform {

namespace {

// Never destroyed: the exit handlers that shut the backend down may run after the static
// destructors of this file.
std::unique_ptr<Backend>& Slot() {
  // The first call creates the headless backend, so callers can dereference the slot before
  // anything was installed.
  static auto* backend = new std::unique_ptr<Backend>(MakeHeadlessBackend());
  return *backend;
}

bool noWindow = false;

// A variable that is set but empty counts as no display.
bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// The hooks look up the backend at each call, so they follow a later replacement.
void ToneOnDevice(int hz, int durationMs) { ActiveBackend().Tone(hz, durationMs); }
void SleepOnDevice(int durationMs) { ActiveBackend().Sleep(durationMs); }

}  // namespace

Backend& ActiveBackend() { return *Slot(); }

// A null argument becomes a headless backend, which keeps the slot filled. The assignment destroys
// the previous backend, so references obtained earlier from ActiveBackend must not be kept across
// this call.
void InstallBackend(std::unique_ptr<Backend> backend) {
  Slot() = backend ? std::move(backend) : MakeHeadlessBackend();
  InstallScreenHooks({ToneOnDevice, SleepOnDevice, InGraphics, ShutdownBackend});
}

void ShutdownBackend() { InstallBackend(nullptr); }

bool HeadlessForWantOfAWindow() { return noWindow; }

bool SelectBackend(std::string_view video, WindowFactory window, std::string& message) {
  // Cleared first, so an earlier automatic fallback does not linger after a new choice.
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
  // Without a display the factory is not even called, unless a window was asked for by name.
  if (!asked && (window == nullptr || !DisplayAvailable())) {
    InstallBackend(nullptr);
    noWindow = true;
    return true;
  }
  if (window == nullptr) {
    message = "KURVOMAT_VIDEO=window: ohne Fenster gebaut, kein Fenster m\x94glich";
    return false;
  }
  std::string why;
  auto opened = window(why);
  if (opened) {
    InstallBackend(std::move(opened));
    return true;
  }
  // By default a window that fails to open is no error: why is dropped and message stays
  // unchanged.
  if (!asked) {
    InstallBackend(nullptr);
    noWindow = true;
    return true;
  }
  message = "KURVOMAT_VIDEO=window: kein Fenster m\x94glich: " + why;
  return false;
}

}  // namespace platform
