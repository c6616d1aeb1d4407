// What the core asks of a screen when a program has one: a tone and a pause on the device, a
// look at whether graphics hide the text screen, and closing the device at the end. The screen
// library installs these when it chooses its backend; a program with the console alone (the
// calculator) has none, and then tones are only counted, pauses return at once and the text
// screen counts as shown.
#pragma once

namespace platform {

struct ScreenHooks {
  void (*tone)(int hz, int durationMs) = nullptr;  // played asynchronously where there is audio
  void (*sleep)(int durationMs) = nullptr;         // keeps a window alive meanwhile
  bool (*graphicsShown)() = nullptr;               // graphics hide the text screen
  void (*shutdown)() = nullptr;                    // closes the device before the process ends
};

void InstallScreenHooks(const ScreenHooks& hooks);
const ScreenHooks& InstalledScreenHooks();

}  // namespace platform
