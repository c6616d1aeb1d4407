// Key scripts: the text that drives the programs without a person, and its step-wise release
// into the keyboard while the program waits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mouse.h"

namespace platform {

enum class ScriptAction { Key, CtrlDown, CtrlUp, Break, Shot, Text, Beeps, Mouse };

// One release step. A quoted text is one step per character.
struct ScriptStep {
  ScriptAction action = ScriptAction::Key;
  std::uint8_t code = 0;      // Key: the character code, 0 for an extended key
  std::uint8_t scanCode = 0;  // Key: the scan code of an extended key
  std::string path;           // Shot, Text, Beeps: the file name, in the system's bytes
  MouseEvent mouse;           // Mouse: the event, in screen pixels
  bool mouseClick = false;    // Mouse: a button pressed and released at once (the Down event)
  bool typeAhead = false;     // '>': released together with the step before
};

struct KeyScriptError {
  std::string token;   // as written
  int line = 0;        // 1-based position of the token
  int column = 0;
  std::string reason;  // code page 437
};

// Grammar: tokens separated by white space; '#' at the start of a token comments to the end
// of the line; a token is [">"] (NAME | "\"" text "\"" | ("shot:"|"text:"|"beeps:") PATH |
// ("mouse:"|"click:"|"rclick:"|"down:"|"up:") X "," Y | "wheel:" N), X and Y screen pixels.
// In quoted text \" and \\ escape; a backslash before anything else stands for itself.
// Refuses the whole script at the first bad token.
bool ParseKeyScript(std::string_view text, std::vector<ScriptStep>& steps, KeyScriptError& error);

// "Tastenskript <source>, Zeile L, Spalte C: <reason> "<token>"" for reports.
std::string KeyScriptMessage(std::string_view source, const KeyScriptError& error);

// Reads KURVOMAT_KEYS and then the file KURVOMAT_KEYS_FILE and makes them the running script.
// False, with the message, when either is refused; the running script is then empty.
bool LoadScriptFromEnvironment(std::string& message);
// Makes a script text the running script (tests drive the platform with it).
bool LoadKeyScript(std::string_view text, std::string& message);

// The running script. Release happens only while the program waits (the keyboard calls it):
// one step, and with it every '>' step that follows.
bool ScriptHasSteps();
void ReleaseScriptStep();
void ClearKeyScript();

// For the exit procedure's wait: true when the key script has ended in headless mode, so that
// the wait returns at once. (A ReadKey or IdleWait made anyway while ending then finds an Enter
// waiting instead of ending the program a second time.)
bool ScriptExhausted();
// For the exit procedure's wait: true when it must return at once (ScriptExhausted, or the
// program ends after SignalBreakAtOnce).
bool ExitWaitSkipped();

}  // namespace platform
