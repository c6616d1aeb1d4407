// Test hooks of a backend: a side interface that only tests use and only the window backend
// implements. Tests reach it through ActiveTestHooks(); programs never include this header.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/backend.h"
#include "platform/mouse.h"

namespace platform {

class BackendTestHooks {
 public:
  virtual ~BackendTestHooks() = default;
  // Posts an event as the window system would deliver it (keyName is an SDL key name such as
  // "F2", "Left", "A", "Return", "Tab").
  virtual bool PostTestKey(std::string_view keyName, bool shift, bool ctrl, bool alt) = 0;
  virtual bool PostTestText(std::string_view utf8) = 0;
  virtual bool PostTestClose() = 0;
  // The last presented frame in screen pixels (0xRRGGBB), and the window's size.
  virtual bool PresentedPixel(int x, int y, std::uint32_t& rgb) const = 0;
  virtual bool WindowSize(int& width, int& height) const = 0;
  // A mouse event at a point of the window (window coordinates), as the window system would
  // deliver it; wheel steps for MouseAction::Wheel.
  virtual bool PostTestMouse(MouseAction action, int windowX, int windowY, int wheel) = 0;
  // A pixel of the window's drawable area as the last frame put it there (0xRRGGBB).
  virtual bool WindowPixel(int x, int y, std::uint32_t& rgb) = 0;
  // Where the picture stands in the drawable area, where the window stands on the display,
  // and whether it fills the display.
  virtual bool PictureRect(int& x, int& y, int& width, int& height) const = 0;
  virtual bool WindowPosition(int& x, int& y) const = 0;
  virtual bool Fullscreen() const = 0;
};

// The hooks of the backend in use; nullptr when it has none (headless).
inline BackendTestHooks* ActiveTestHooks() {
  return dynamic_cast<BackendTestHooks*>(&ActiveBackend());
}

}  // namespace platform
