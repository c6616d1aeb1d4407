// Keyboard: a buffer of key codes with the classic semantics. A character key delivers its
// code page 437 code; an extended key delivers 0 and then its scan code.
#pragma once

#include <array>
#include <cstdint>

#include "platform/mouse.h"

namespace platform {

inline constexpr std::uint8_t CtrlHeldBit = 0x04;  // bit 2 of the status byte

// Character codes of the plain keys the programs give a meaning.
inline constexpr std::uint8_t KeyCodeBackspace = 8;
inline constexpr std::uint8_t KeyCodeTab = 9;
inline constexpr std::uint8_t KeyCodeCtrlEnter = 10;
inline constexpr std::uint8_t KeyCodeEnter = 13;
inline constexpr std::uint8_t KeyCodeEsc = 27;
inline constexpr std::uint8_t KeyCodeSpace = 32;
inline constexpr std::uint8_t KeyCodeCtrlBackspace = 127;

// Scan codes of the extended keys (delivered after a 0).
inline constexpr std::uint8_t ScanShiftTab = 15;
inline constexpr std::uint8_t ScanHome = 71;
inline constexpr std::uint8_t ScanUp = 72;
inline constexpr std::uint8_t ScanPageUp = 73;
inline constexpr std::uint8_t ScanLeft = 75;
inline constexpr std::uint8_t ScanRight = 77;
inline constexpr std::uint8_t ScanEnd = 79;
inline constexpr std::uint8_t ScanDown = 80;
inline constexpr std::uint8_t ScanPageDown = 81;
inline constexpr std::uint8_t ScanInsert = 82;
inline constexpr std::uint8_t ScanDelete = 83;
// The cursor keys with Ctrl.
inline constexpr std::uint8_t ScanCtrlLeft = 115;
inline constexpr std::uint8_t ScanCtrlRight = 116;
inline constexpr std::uint8_t ScanCtrlEnd = 117;
inline constexpr std::uint8_t ScanCtrlPageDown = 118;
inline constexpr std::uint8_t ScanCtrlHome = 119;
inline constexpr std::uint8_t ScanCtrlPageUp = 132;
inline constexpr std::uint8_t ScanCtrlUp = 141;
inline constexpr std::uint8_t ScanCtrlDown = 145;
inline constexpr std::uint8_t ScanCtrlInsert = 146;
inline constexpr std::uint8_t ScanCtrlDelete = 147;

// Function keys F1..F12 alone and with Shift, Ctrl or Alt: F1..F10 count up from 59, 84, 94
// and 104, F11 and F12 from 133, 135, 137 and 139.
enum class KeyModifier { None, Shift, Ctrl, Alt };
constexpr std::uint8_t FunctionKeyScan(int number, KeyModifier modifier = KeyModifier::None) {
  const int m = static_cast<int>(modifier);
  if (number <= 10) return static_cast<std::uint8_t>((m == 0 ? 59 : 74 + 10 * m) + number - 1);
  return static_cast<std::uint8_t>(133 + 2 * m + number - 11);
}
constexpr std::uint8_t CtrlFunctionKeyScan(int number) {
  return FunctionKeyScan(number, KeyModifier::Ctrl);
}
// Alt with the digit keys 1..9 and 0.
constexpr std::uint8_t AltDigitScan(int digit) {
  return static_cast<std::uint8_t>(digit == 0 ? 129 : 119 + digit);
}
// The letter keys A..Z of the standard keyboard, for the Alt letters.
inline constexpr std::array<std::uint8_t, 26> LetterScanCode = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A..M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N..Z
};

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
void DeviceMouse(const MouseEvent& event);

// Waits as ReadKey does until a key or a mouse event waits. True with the mouse event taken;
// false when a key waits, which the caller then reads with ReadKey. Keys come first.
bool WaitKeyOrMouse(MouseEvent& event);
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
