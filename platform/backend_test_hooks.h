// Test hooks of a backend: a side interface that only tests use and only the window backend
// implements. Tests reach it through ActiveTestHooks(); programs never include this header.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/backend.h"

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
};

// The hooks of the backend in use; nullptr when it has none (headless).
inline BackendTestHooks* ActiveTestHooks() {
  return dynamic_cast<BackendTestHooks*>(&ActiveBackend());
}

}  // namespace platform
