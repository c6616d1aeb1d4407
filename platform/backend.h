// The video and input device behind console, keyboard and graphics: headless or a window.
// Internal to the platform layer; the programs never learn which one runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;
  // True for a real window (a person may type; the script's end hands over to the keyboard).
  virtual bool IsWindow() const = 0;
  // Cheap look at the input device: fetches pending events (keys go to the keyboard buffer).
  // Called from KeyPressed, so it must not present on every call.
  virtual void Poll() = 0;
  // The program waits for input: fetch events, present the screen when due (at most 60 times
  // a second and only when it changed), and sleep up to maxSleepMs unless an event arrives.
  virtual void Wait(int maxSleepMs) = 0;
  // A tone of hz for durationMs, played asynchronously where there is audio.
  virtual void Tone(int hz, int durationMs) = 0;
  // Waits durationMs while keeping the window alive; headless returns at once.
  virtual void Sleep(int durationMs) = 0;
  // Presents now whatever is shown (used before the program ends).
  virtual void PresentNow() = 0;
  // Number of frames presented so far (0 headless).
  virtual long PresentCount() const = 0;

  // Test hooks: post an event as the window system would deliver it (keyName is an SDL key
  // name such as "F2", "Left", "A", "Return", "Tab"), read back the last presented frame in
  // screen pixels (0xRRGGBB), and the window's size. All false headless.
  virtual bool PostTestKey(std::string_view /*keyName*/, bool /*shift*/, bool /*ctrl*/,
                           bool /*alt*/) {
    return false;
  }
  virtual bool PostTestText(std::string_view /*utf8*/) { return false; }
  virtual bool PostTestClose() { return false; }
  virtual bool PresentedPixel(int /*x*/, int /*y*/, std::uint32_t& /*rgb*/) const {
    return false;
  }
  virtual bool WindowSize(int& /*width*/, int& /*height*/) const { return false; }
};

// The backend in use; headless until SelectBackend chooses another.
Backend& ActiveBackend();

// Chooses by KURVOMAT_VIDEO (value given): "window", "headless" or empty for the default
// (a window when built with SDL2 and a display is set). False with a message when the value
// is unknown or a window was asked for and cannot be had.
bool SelectBackend(std::string_view video, std::string& message);
// True when SelectBackend fell back to headless on its own (no display, a build without the
// window, or a window that would not open), as opposed to headless asked for.
bool HeadlessForWantOfAWindow();
// Replaces the backend (tests, shutdown); nullptr installs headless.
void InstallBackend(std::unique_ptr<Backend> backend);
// Closes the window, if any, before the process ends.
void ShutdownBackend();

// Whether this build holds the window backend.
bool WindowBackendBuilt();

std::unique_ptr<Backend> MakeHeadlessBackend();

// Input from a person at the device. Dropped while a key script still has steps: the script
// comes before any real key.
void DeviceKey(std::uint8_t code);
void DeviceExtendedKey(std::uint8_t scanCode);
void DeviceCtrl(bool held);

}  // namespace platform
