// Keyboard: a buffer of key codes with the classic semantics. A character key delivers its
// code page 437 code; an extended key delivers 0 and then its scan code.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr std::uint8_t CtrlHeldBit = 0x04;  // bit 2 of the status byte

// True when a key code is waiting. Never consumes a code and never releases a scripted token.
bool KeyPressed();
// Waits for and returns the next key code. While waiting, the window is presented and the
// key script may release its next token. Headless, a wait with the script used up ends the
// program as Ctrl-Break does (code 255, a note on standard error), unless it is already ending.
std::uint8_t ReadKey();
// The keyboard status byte (bit 2: a Ctrl key is held). Reading it counts as waiting for
// input: the main loop polls it while no key is waiting.
std::uint8_t KeyboardFlags();
// The program waits without a key: presents the window, lets the script advance, and sleeps
// a little so that a polling loop does not spin.
void IdleWait();

// Used by backends, the key script and tests (pushed keys come before any script step).
void PushKey(std::uint8_t code);
void PushExtendedKey(std::uint8_t scanCode);
void SetCtrlHeld(bool held);
void ClearKeyboard();

// Input from a person at the device (the window backend). Dropped while scripted input still
// has steps: the script comes before any real key.
void DeviceKey(std::uint8_t code);
void DeviceExtendedKey(std::uint8_t scanCode);
void DeviceCtrl(bool held);

// Scripted input, which the keyboard consults while the program waits: whether steps are
// left, and the release of the next one (which pushes its keys). The key script installs
// itself here when it is loaded; without it the keyboard has no script.
struct ScriptedInput {
  bool (*hasSteps)() = nullptr;
  void (*releaseStep)() = nullptr;
};
void InstallScriptedInput(const ScriptedInput& input);

}  // namespace platform
