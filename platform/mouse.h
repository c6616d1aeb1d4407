// The mouse: its events in the pixels of what the screen shows (the graphics framebuffer, or
// the text screen of 80 x 25 cells of 8 x 16 pixels), queued beside the keyboard.
#pragma once

namespace platform {

enum class MouseAction { Move, LeftDown, LeftUp, RightDown, RightUp, Wheel };

struct MouseEvent {
  MouseAction action = MouseAction::Move;
  int x = 0, y = 0;  // screen pixels; may lie outside the screen while a button is held
  int wheel = 0;     // Wheel: steps, positive away from the user
};

// The oldest waiting event; false when none waits. Never waits itself.
bool TakeMouseEvent(MouseEvent& event);
// Drops every waiting event (a command starting afresh must not act on old clicks).
void ClearMouse();

// Used by backends, the key script and tests. Moves that follow each other are merged into
// the last one. (A person's events go through DeviceMouse of keyboard.h, which drops them
// while a key script runs; WaitKeyOrMouse there waits for either.)
void PushMouseEvent(const MouseEvent& event);

}  // namespace platform
