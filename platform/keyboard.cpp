// Keyboard: the key buffer, the Ctrl bit of the status byte, and the waits at which the key
// script releases its steps and the window is presented.
#include "platform/keyboard.h"

#include <deque>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program.h"

namespace platform {

namespace {

std::deque<std::uint8_t> buffer;
bool ctrlHeld = false;
ScriptedInput script;

bool ScriptHasSteps() { return script.hasSteps && script.hasSteps(); }

constexpr int IdleSleepMs = 10;   // a polling loop wakes this often while nothing happens
constexpr int FlagsSleepMs = 5;   // the main loop polls the flags without IdleWait
constexpr std::uint8_t ExitWaitKey = KeyCodeEnter;

// Headless, the script is the only keyboard: once it is used up the program ends as Ctrl-Break
// would have ended it (whatever the checking), unless it is already ending.
[[noreturn]] void EndOfScript() {
  StdErr("Tastenskript zu Ende: Programmabbruch wie mit Ctrl-Break\n");
  Halt(BreakExitCode);
}

// The program waits and no key is waiting. Returns true when a script step was released.
// Headless with the script used up it ends the program, or while ending feeds the exit
// procedure's wait with a key so that it returns at once.
bool AdvanceWhileWaiting() {
  // Whoever answers may change a directory meanwhile: a command goes on with fresh listings.
  ForgetDirectoryListings();
  if (ScriptHasSteps()) {
    // What a person typed while the script still runs is dropped before the next step.
    ActiveBackend().Wait(0);
    if (ScriptHasSteps()) script.releaseStep();
    return true;
  }
  if (ActiveBackend().IsWindow()) return false;
  if (!ExitInProgress()) EndOfScript();
  buffer.push_back(ExitWaitKey);
  return true;
}

}  // namespace

bool KeyPressed() {
  PollBreak();
  if (buffer.empty()) ActiveBackend().Poll();
  return !buffer.empty();
}

std::uint8_t ReadKey() {
  while (true) {
    PollBreak();
    if (!buffer.empty()) {
      std::uint8_t code = buffer.front();
      buffer.pop_front();
      return code;
    }
    bool released = AdvanceWhileWaiting();
    ActiveBackend().Wait(released ? 0 : IdleSleepMs);
  }
}

std::uint8_t KeyboardFlags() {
  PollBreak();
  if (buffer.empty()) {
    bool released = AdvanceWhileWaiting();
    ActiveBackend().Wait(released ? 0 : FlagsSleepMs);
  } else {
    ActiveBackend().Poll();
  }
  return ctrlHeld ? CtrlHeldBit : 0;
}

void IdleWait() {
  PollBreak();
  if (buffer.empty()) {
    bool released = AdvanceWhileWaiting();
    ActiveBackend().Wait(released ? 0 : IdleSleepMs);
  } else {
    ActiveBackend().Wait(0);
  }
}

void PushKey(std::uint8_t code) { buffer.push_back(code); }

void PushExtendedKey(std::uint8_t scanCode) {
  buffer.push_back(0);
  buffer.push_back(scanCode);
}

void SetCtrlHeld(bool held) { ctrlHeld = held; }

void ClearKeyboard() { buffer.clear(); }

void DeviceMouse(const MouseEvent& event) {
  if (!ScriptHasSteps()) PushMouseEvent(event);
}

bool WaitKeyOrMouse(MouseEvent& event) {
  for (;;) {
    if (KeyPressed()) return false;
    if (TakeMouseEvent(event)) return true;
    IdleWait();
  }
}

void DeviceKey(std::uint8_t code) {
  if (!ScriptHasSteps()) PushKey(code);
}

void DeviceExtendedKey(std::uint8_t scanCode) {
  if (!ScriptHasSteps()) PushExtendedKey(scanCode);
}

void DeviceCtrl(bool held) {
  if (!ScriptHasSteps()) SetCtrlHeld(held);
}

void InstallScriptedInput(const ScriptedInput& input) { script = input; }

}  // namespace platform
