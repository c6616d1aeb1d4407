// Headless backend: screen and framebuffer live only in memory; nothing is presented, tones
// are only counted and waits return at once.
#include "platform/backend.h"

namespace platform {

namespace {

class HeadlessBackend final : public Backend {
 public:
  bool IsWindow() const override { return false; }
  void Poll() override {}
  void Wait(int) override {}
  void Tone(int, int) override {}
  void Sleep(int) override {}
  void PresentNow() override {}
  long PresentCount() const override { return 0; }
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace platform
