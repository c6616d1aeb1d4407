// The hooks through which the core reaches a screen, when one is installed.
#include "platform/screen_hooks.h"

namespace platform {

namespace {

ScreenHooks& Hooks() {
  static ScreenHooks hooks;
  return hooks;
}

}  // namespace

void InstallScreenHooks(const ScreenHooks& hooks) { Hooks() = hooks; }
const ScreenHooks& InstalledScreenHooks() { return Hooks(); }

}  // namespace platform
