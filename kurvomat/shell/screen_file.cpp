// Screen files.
#include "kurvomat/shell/screen_file.h"

#include <array>
#include <chrono>

#include "kurvomat/editing/help_line.h"
#include "kurvomat/shell/output_name.h"
#include "platform/keyboard.h"
#include "platform/screenshot.h"

namespace kurvomat {

namespace {

// Picks a file name from the local time, writes the screen to it and reports the result on the
// help line. The name is tested with FileExists before writing, and the message comes after the
// write so that it can tell success from failure.
constexpr auto MessageShown = std::chrono::milliseconds(2000);
constexpr int MaxNumber = 99;
constexpr std::int16_t NoKeyText = 15;  // a help-line type without key text or wait

void ShowForAMoment(const std::string& text) {
  ShowHelpLine(text, NoKeyText);
  const auto end = std::chrono::steady_clock::now() + MessageShown;
  while (!platform::KeyPressed() && std::chrono::steady_clock::now() < end) platform::IdleWait();
}

}  // namespace

std::string ScreenFileName(const std::tm& local, int number) {
  // The stamp takes 15 characters for a four-digit year, plus the closing zero, so 32 bytes are
  // enough.
  std::array<char, 32> stamp{};
  std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
  std::string name = "kurvomat-" + std::string(stamp.data());
  if (number > 1) name += "-" + std::to_string(number);
  return name + ".png";
}

void SaveScreenFile() {
  // The time is read once, before the loop, so that all candidates carry the same second and
  // differ only in their number.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::string name;
  for (int number = 1; number <= MaxNumber; ++number) {
    name = ScreenFileName(local, number);
    if (!FileExists(name)) break;
  }
  if (platform::WriteScreenshot(name)) {
    ShowForAMoment("Bild gespeichert: " + name);
  } else {
    ShowForAMoment("Bild nicht gespeichert: " + name);
  }
}

}  // namespace kurvomat
