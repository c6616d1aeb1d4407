// Finding and loading the window module.
#include "platform/backends/window_module.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <string_view>

#include "platform/backends/window_module_entry.h"

namespace platform {

namespace {

// Set by the build: the module's file name (empty when the build has no window backend) and
// its folder relative to the installation's top, beside bin/.
constexpr std::string_view ModuleFile = PLATFORM_WINDOW_MODULE_FILE;
constexpr std::string_view ModuleDir = PLATFORM_WINDOW_MODULE_DIR;

struct Module {
  WindowModuleEntry entry = nullptr;
  std::string why;  // why there is no entry
};

std::string ExecutableDir() {
  std::array<char, PATH_MAX> path{};
  ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return {};
  std::string_view exe(path.data(), static_cast<std::size_t>(n));
  std::size_t slash = exe.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(exe.substr(0, slash));
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

Module Load() {
  Module module;
  if (ModuleFile.empty()) {
    module.why = "ohne SDL2 gebaut";
    return module;
  }
  std::string dir = ExecutableDir();
  const std::array<std::string, 2> candidates = {
      dir + "/" + std::string(ModuleFile),
      dir + "/../" + std::string(ModuleDir) + "/" + std::string(ModuleFile),
  };
  for (const auto& path : candidates) {
    if (!FileExists(path)) continue;
    // Every symbol bound now: a module that does not fit the program fails here, not in
    // the middle of a run. Never closed: the backend's code runs until the process ends.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* error = ::dlerror();
      module.why = error ? error : path + ": nicht ladbar";
      return module;
    }
    module.entry = reinterpret_cast<WindowModuleEntry>(::dlsym(handle, WindowModuleEntryName));
    if (module.entry == nullptr) module.why = path + ": kein Fenstermodul";
    return module;
  }
  module.why = "Modul " + std::string(ModuleFile) + " nicht gefunden (neben dem Programm oder in ../" +
               std::string(ModuleDir) + ")";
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

bool WindowBackendBuilt() { return Loaded().entry != nullptr; }

}  // namespace platform
