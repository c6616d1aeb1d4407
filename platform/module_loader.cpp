// Finding and loading a program's modules.
#include "platform/module_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>

namespace platform {

namespace {

// Folder of the running program without a trailing slash, so /opt/k/bin/prog gives /opt/k/bin.
// Empty when the link cannot be read.
std::string ExecutableDir() {
  std::array<char, PATH_MAX> path{};
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return {};
  // readlink writes no terminating zero, so the length must come from its return value.
  const std::string_view exe(path.data(), static_cast<std::size_t>(n));
  const std::size_t slash = exe.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(exe.substr(0, slash));
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// On success why keeps whatever the caller had in it; only a nullptr result sets it.
void* LoadModuleEntry(std::string_view fileName, const char* entryName, std::string& why) {
  const std::string dir = ExecutableDir();
  const std::string file(fileName);
  const std::array<std::string, 2> candidates = {
      dir + "/" + file,
      dir + "/../" + std::string(ModuleDir) + "/" + file,
  };
  for (const std::string& path : candidates) {
    // The first candidate that is a regular file decides. If it then fails to load, the second is
    // not tried, so the reason reported belongs to the file found.
    if (!IsFile(path)) continue;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* error = ::dlerror();
      why = error ? error : path + ": nicht ladbar";
      return nullptr;
    }
    void* entry = ::dlsym(handle, entryName);
    if (entry == nullptr) why = path + ": kein Einsprung " + entryName;
    // The handle is never closed, because unloading the module would leave this address dangling.
    return entry;
  }
  why = "Modul " + file + " nicht gefunden (neben dem Programm oder in ../" +
        std::string(ModuleDir) + ")";
  return nullptr;
}

}  // namespace platform
