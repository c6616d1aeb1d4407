// The mouse event queue.
#include "platform/mouse.h"

#include <deque>

#include "platform/backend.h"

namespace platform {

namespace {

std::deque<MouseEvent> events;

}  // namespace

bool TakeMouseEvent(MouseEvent& event) {
  // Polls only when the queue is empty, so events already waiting are handed out first.
  if (events.empty()) ActiveBackend().Poll();
  if (events.empty()) return false;
  event = events.front();
  events.pop_front();
  return true;
}

void ClearMouse() { events.clear(); }

void PushMouseEvent(const MouseEvent& event) {
  // Only the newest entry is replaced, so a move never passes a click: Move, LeftDown, Move stays
  // three events.
  if (event.action == MouseAction::Move && !events.empty() &&
      events.back().action == MouseAction::Move) {
    events.back() = event;
    return;
  }
  events.push_back(event);
}

}  // namespace platform
