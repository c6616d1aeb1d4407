// Finding and loading the window module.
#include "platform/backends/window_module.h"

#include <string_view>

#include "platform/backends/window_module_entry.h"
#include "platform/module_loader.h"

namespace platform {

namespace {

// Set by the build: the module's file name, empty when the build has no window backend.
constexpr std::string_view ModuleFile = PLATFORM_WINDOW_MODULE_FILE;

struct Module {
  WindowModuleEntry entry = nullptr;
  std::string why;  // why there is no entry
};

Module Load() {
  Module module;
  if (ModuleFile.empty()) {
    module.why = "ohne SDL2 gebaut";
    return module;
  }
  module.entry = reinterpret_cast<WindowModuleEntry>(
      LoadModuleEntry(ModuleFile, WindowModuleEntryName, module.why));
  return module;
}

const Module& Loaded() {
  static const Module module = Load();
  return module;
}

}  // namespace

std::unique_ptr<Backend> LoadWindowModule(std::string& why) {
  const Module& module = Loaded();
  if (module.entry == nullptr) {
    why = module.why;
    return nullptr;
  }
  return std::unique_ptr<Backend>(module.entry(&why));
}

bool WindowBackendBuilt(std::string* why) {
  const Module& module = Loaded();
  if (why != nullptr) *why = module.why;
  return module.entry != nullptr;
}

}  // namespace platform
