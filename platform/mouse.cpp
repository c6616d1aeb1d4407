// The mouse event queue.
#include "platform/mouse.h"

#include <deque>

#include "platform/backend.h"
#include "platform/key_script.h"
#include "platform/keyboard.h"

namespace platform {

namespace {

std::deque<MouseEvent> events;

}  // namespace

bool TakeMouseEvent(MouseEvent& event) {
  if (events.empty()) ActiveBackend().Poll();
  if (events.empty()) return false;
  event = events.front();
  events.pop_front();
  return true;
}

void ClearMouse() { events.clear(); }

bool WaitKeyOrMouse(MouseEvent& event) {
  for (;;) {
    if (KeyPressed()) return false;
    if (TakeMouseEvent(event)) return true;
    IdleWait();
  }
}

void PushMouseEvent(const MouseEvent& event) {
  if (event.action == MouseAction::Move && !events.empty() &&
      events.back().action == MouseAction::Move) {
    events.back() = event;
    return;
  }
  events.push_back(event);
}

void DeviceMouse(const MouseEvent& event) {
  if (!ScriptHasSteps()) PushMouseEvent(event);
}

}  // namespace platform
