// Helpers of the end-to-end tests of the editing commands.
#include "e2e/editing_run_helpers.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/graphics.h"

namespace editing_e2e {

namespace {

// TEST_BIN_DIR is a string macro set by the build, so the tests start the plotter built beside
// them and not one found through PATH.
const std::string Kurvomat = std::string(TEST_BIN_DIR) + "/kurvomat";
constexpr int CrosshairColour = 4;

// Copies instead of casting the pointer, since a record can begin at any byte and a double read
// there could be misaligned. The caller must leave eight bytes from at onwards.
double GetReal(const std::string& bytes, std::size_t at) {
  double v = 0;
  std::memcpy(&v, bytes.data() + at, sizeof v);  // little-endian, as the host
  return v;
}

// Both bytes pass through uint8_t so that a set top bit in a char cannot spread into the upper
// half; the last cast restores the sign. FE FF gives 0xFFFE, which is -2.
int GetLe16(const std::string& bytes, std::size_t at) {
  const auto lo = static_cast<std::uint8_t>(bytes[at]);
  const auto hi = static_cast<std::uint8_t>(bytes[at + 1]);
  return static_cast<std::int16_t>(lo | hi << 8);
}

}  // namespace

Screenshot ReadScreenshot(const std::string& path) {
  return testing_support::ReadPalettePng(path).value_or(Screenshot{});
}

// Draws in the test's own process through the platform layer, giving reference pixels for
// SameRegion. If graphics cannot be entered, the default Screenshot comes back.
Screenshot TextAlone(int x, int y, const std::string& text) {
  Screenshot shot;
  if (!platform::EnterGraphics()) return shot;
  platform::SetColor(15);
  platform::SetTextStyle(0, 0, 1);
  platform::SetTextJustify(0, 0);
  platform::OutTextXY(x, y, text);
  const auto frame = platform::FrameBuffer();
  shot.width = platform::GetMaxX() + 1;
  shot.height = platform::GetMaxY() + 1;
  // The pixels are copied before LeaveGraphics, so the result does not depend on the screen still
  // being open.
  shot.indices.assign(frame.begin(), frame.end());
  platform::LeaveGraphics();
  return shot;
}

// Pictures of different sizes are unequal whatever the rectangle holds. The edges are not clipped
// here, so they must lie inside the picture.
bool SameRegion(const Screenshot& a, const Screenshot& b, int left, int top, int right,
                int bottom) {
  if (a.width != b.width || a.height != b.height) return false;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (a.At(x, y) != b.At(x, y)) return false;
    }
  }
  return true;
}

// Takes the fullest column, then the fullest row; on a tie the first one stays. Each must be at
// least half covered, on 640 x 480 that is 240 pixels in the column and 320 in the row, so
// coloured text or short lines do not pass for a crosshair. x and y may have been changed even
// when the result is false.
bool FindCrosshair(const Screenshot& shot, int& x, int& y) {
  int best = 0;
  for (int column = 0; column < shot.width; ++column) {
    const int n = shot.Count(CrosshairColour, column, 0, column, shot.height - 1);
    if (n > best) {
      best = n;
      x = column;
    }
  }
  if (best < shot.height / 2) return false;
  best = 0;
  for (int row = 0; row < shot.height; ++row) {
    const int n = shot.Count(CrosshairColour, 0, row, shot.width - 1, row);
    if (n > best) {
      best = n;
      y = row;
    }
  }
  return best >= shot.width / 2;
}

// Record layout: 0 x, 8 y, 16 angle (8-byte reals), 24 reserved, 26 hJustify, 28 vJustify
// (16 bits), 30 text marker (32 bits, non-zero), 34 length byte, 35 the characters.
std::vector<StoredAnnotation> FindStoredAnnotations(const std::string& graphic,
                                                    const std::string& text) {
  // Builds bytes 30 onwards of the record: the marker as 01 00 00 00, the length, the characters.
  // For "P" that is 01 00 00 00 01 50. The length byte keeps "P" from matching the start of a
  // longer text.
  std::string tail;
  tail.push_back('\x01');
  tail.append(3, '\0');
  tail.push_back(static_cast<char>(text.size()));
  tail += text;
  std::vector<StoredAnnotation> found;
  for (std::size_t at = graphic.find(tail); at != std::string::npos;
       at = graphic.find(tail, at + 1)) {
    // A match this near the start has no room for the 30 bytes of fields before it, and the
    // unsigned subtraction below would wrap.
    if (at < 30) continue;
    const std::size_t start = at - 30;
    StoredAnnotation stored;
    stored.found = true;
    stored.x = GetReal(graphic, start);
    stored.y = GetReal(graphic, start + 8);
    stored.angle = GetReal(graphic, start + 16);
    stored.hJustify = GetLe16(graphic, start + 26);
    stored.vJustify = GetLe16(graphic, start + 28);
    found.push_back(stored);
  }
  return found;
}

StoredAnnotation FindStoredAnnotation(const std::string& graphic, const std::string& text) {
  const std::vector<StoredAnnotation> found = FindStoredAnnotations(graphic, text);
  return found.empty() ? StoredAnnotation{} : found.front();
}

void EditingRun::Write(const std::string& name, const std::string& bytes) {
  testing_support::WriteFileBytes(dir.File(name), bytes);
}

// The scratch directory is the working directory, so relative names in the arguments and in the
// script's shot: keys land where Read and Shot look for them.
testing_support::ProcessResult EditingRun::Run(const std::vector<std::string>& args,
                                               const std::string& keys) {
  return testing_support::RunProcess(Kurvomat, args, dir.Path().string(),
                                     {{"KURVOMAT_VIDEO", "headless"}, {"KURVOMAT_KEYS", keys}});
}

std::string EditingRun::Read(const std::string& name) const {
  return testing_support::ReadFileBytes(dir.File(name));
}

// Compares file bytes, not decoded pixels. The check for empty keeps two empty reads from counting
// as the same picture.
bool EditingRun::SameShots(const std::string& a, const std::string& b) const {
  const std::string first = Read(a);
  return !first.empty() && first == Read(b);
}

// The error code overload does not throw, so a name can be cleared before a run whether or not the
// file exists.
void EditingRun::Remove(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove(dir.Path() / name, ec);
}

Screenshot EditingRun::Shot(const std::string& name) const {
  return ReadScreenshot(dir.File(name));
}

bool EditingRun::Exists(const std::string& name) const {
  return std::filesystem::exists(dir.Path() / name);
}

}  // namespace editing_e2e
