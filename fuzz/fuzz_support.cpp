// Helpers shared by the fuzz targets.
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/program.h"

namespace fuzzing {

namespace {

// The code is read when the exit procedure runs, so the exception carries the code of this Halt
// out to RunUntilHalt.
void ThrowOnHalt() { throw ProgramEnded{platform::ExitCode()}; }

}  // namespace

void EnterScratchDir() {
  static bool entered = false;
  if (entered) return;
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset, otherwise the directory would be created in the root. mkdtemp
  // overwrites the X characters in place, so chdir sees the finished name.
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/fuzz.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
    Fail("no scratch directory");
  }
  entered = true;
}

void PutFile(const std::string& name, std::string_view data) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) Fail("cannot create an input file");
  if (!data.empty() && std::fwrite(data.data(), 1, data.size(), file) != data.size()) {
    Fail("cannot write an input file");
  }
  // Buffered bytes may reach the file only here, so a write error can first show at the close.
  if (std::fclose(file) != 0) Fail("cannot close an input file");
}

void TrapHalt() { platform::SetExitProc(&ThrowOnHalt); }

void UntrapHalt() {
  // Another exit procedure installed meanwhile stays in place.
  if (platform::GetExitProc() == &ThrowOnHalt) platform::SetExitProc(nullptr);
}

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace fuzzing
