// The video and input device behind console, keyboard and graphics: headless or a window.
// Internal to the platform layer; the programs never learn which one runs.
#pragma once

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
};

// Opens a window backend; nullptr, with why, when no window can be had. The program chooses
// which one it offers (Kurvomat: LoadWindowModule of backends/window_module.h).
using WindowFactory = std::unique_ptr<Backend> (*)(std::string& why);

// The backend in use; headless until SelectBackend or InstallBackend chooses another.
Backend& ActiveBackend();

// Chooses by KURVOMAT_VIDEO (value given): "window", "headless" or empty for the default (a
// window when the program offers one, a display is set and the window opens; else headless).
// False with a message when the value is unknown or a window was asked for and cannot be had.
bool SelectBackend(std::string_view video, WindowFactory window, std::string& message);
// True when SelectBackend fell back to headless on its own (no display, a program without a
// window, or a window that would not open), as opposed to headless asked for.
bool HeadlessForWantOfAWindow();
// Replaces the backend (tests, shutdown); nullptr installs headless. Also installs the hooks
// through which console and program control reach the device.
void InstallBackend(std::unique_ptr<Backend> backend);
// Closes the window, if any, before the process ends.
void ShutdownBackend();

std::unique_ptr<Backend> MakeHeadlessBackend();

}  // namespace platform
