// The HPGL plot device: state of the one plot, the plot operations and their commands.
#include "kurvomat/output/plot_device.h"

#include <memory>
#include <utility>

#include "kurvomat/output/device_round.h"
#include "kurvomat/output/plot_output.h"
#include "platform/console.h"
#include "platform/program.h"

namespace kurvomat {

namespace {

// Run-time error number of a failed write, as the file system of old reported it.
constexpr int DiskWriteError = 101;

struct PlotState {
  std::unique_ptr<PlotOutput> out;  // HPGL or a picture, by the file name's extension
  PlotPoint p1 = PaperP1;
  PlotPoint p2 = PaperP2;
  double worldLeft = 0.0;
  double worldBottom = 0.0;
  double scaleX = 1.0;
  double scaleY = 1.0;
  double shrink = 1.0;
  PlotPoint pos;
};

PlotState& State() {
  static PlotState state;
  return state;
}

// The device is active exactly while its file is open: a failed write drops the file, so the
// rest of the pass writes nothing and its end reports the failure.
bool Active() {
  const PlotState& s = State();
  return s.out && s.out->IsOpen();
}

// A plot file that cannot be created or written is a run-time error: the DOS code where there
// is one, 101 for the rest. The report names the file: a plot is written at the end of a run,
// beside other files.
[[noreturn]] void StopOnFailure(const platform::FileFailure& failure) {
  int code = static_cast<int>(failure.error);
  if (code < 2 || code > 5) code = DiskWriteError;
  platform::RunError(code, platform::NameToCp437(failure.name) + ": " +
                               platform::FailureText(failure));
}

std::int32_t Saturate(std::int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

// A coordinate as the file holds it: multiplied by the shrink factor and rounded.
std::int32_t Shrunk(const PlotState& s, std::int32_t v) {
  return s.shrink == 1.0 ? v : RoundDevice(static_cast<double>(v) * s.shrink);
}

PlotPoint Shrunk(const PlotState& s, PlotPoint p) {
  return PlotPoint{Shrunk(s, p.x), Shrunk(s, p.y)};
}

std::int32_t UnitsX(const PlotState& s, double v) {
  return RoundDevice((v - s.worldLeft) * s.scaleX + s.p1.x);
}

std::int32_t UnitsY(const PlotState& s, double v) {
  return RoundDevice((v - s.worldBottom) * s.scaleY + s.p1.y);
}

}  // namespace

bool PlotActive() { return Active(); }
PlotPoint P1() { return State().p1; }
PlotPoint P2() { return State().p2; }
PlotPoint PlotPos() { return State().pos; }

int PlotBegin(double xMin, double yMin, double xMax, double yMax, double shrink,
              int heightToWidth, std::string_view fileName) {
  constexpr int TickLength = (PaperP2.x - PaperP1.x) / 120;
  PlotEnd();
  if (fileName.empty()) return TickLength;

  PlotState& s = State();
  s.shrink = shrink;
  s.p1 = PaperP1;
  s.p2 = PaperP2;
  // Margins: a fifth of the width left and right, a quarter of the height top and bottom.
  const auto dx = static_cast<std::int16_t>(s.p2.x - s.p1.x);
  s.p1.x += RoundDevice(dx * 0.2);
  s.p2.x -= RoundDevice(dx * 0.2);
  const auto dy = static_cast<std::int16_t>(s.p2.y - s.p1.y);
  s.p1.y += RoundDevice(dy * 0.25);
  s.p2.y -= RoundDevice(dy * 0.25);

  // The header announces the unshrunk area; the proportions change only the scaling below.
  const PlotPoint headerP1{static_cast<std::int16_t>(s.p1.x), static_cast<std::int16_t>(s.p1.y)};
  const PlotPoint headerP2{static_cast<std::int16_t>(s.p2.x), static_cast<std::int16_t>(s.p2.y)};

  const auto proportion = static_cast<std::int16_t>(heightToWidth);
  s.p2.y = Saturate(std::int64_t{s.p1.y} + RoundDevice(proportion / 100.0 * (s.p2.y - s.p1.y)));

  s.worldLeft = xMin;
  s.worldBottom = yMin;
  s.scaleX = (s.p2.x - s.p1.x) / (xMax - xMin);
  s.scaleY = (s.p2.y - s.p1.y) / (yMax - yMin);
  s.pos = PlotPoint{};

  const auto picture = PictureFormatOfName(fileName);
  s.out = picture ? MakePictureOutput(*picture) : MakeHpglOutput();
  if (const platform::WriteFailure failure = s.out->Begin(fileName, headerP1, headerP2)) {
    s.out.reset();
    StopOnFailure(*failure);
  }
  return TickLength;
}

void PlotEnd() {
  // The output goes first, so that exit procedures ending the plot again find nothing left.
  const std::unique_ptr<PlotOutput> out = std::move(State().out);
  if (!out) return;
  if (const platform::WriteFailure failure = out->End()) StopOnFailure(*failure);
}

void PlotPen(int n) {
  if (!Active()) return;
  State().out->Pen(n & 0xFF);
}

void PlotLineType(int t) {
  if (!Active()) return;
  State().out->LineType(t < 0 || t > 6 ? SolidLine : t);
}

std::int32_t PlotUnitsX(double v) { return UnitsX(State(), v); }
std::int32_t PlotUnitsY(double v) { return UnitsY(State(), v); }

void PlotMoveTo(double x, double y) {
  if (!Active()) return;
  PlotMoveAbs(PlotUnitsX(x), PlotUnitsY(y));
}

void PlotDrawTo(double x, double y) {
  if (!Active()) return;
  PlotDrawAbs(PlotUnitsX(x), PlotUnitsY(y));
}

void PlotLine(double x1, double y1, double x2, double y2) {
  if (!Active()) return;
  const std::int32_t px1 = PlotUnitsX(x1);
  const std::int32_t py1 = PlotUnitsY(y1);
  PlotSegment(px1, py1, PlotUnitsX(x2), PlotUnitsY(y2));
}

void PlotSoftClippedPoints(const double* xs, const double* ys, const bool* clipped,
                           std::size_t count, bool& outside) {
  PlotState& s = State();
  for (std::size_t i = 0; i < count; ++i) {
    // A failed write closes the output: the rest of the pass writes nothing.
    if (!(s.out && s.out->IsOpen())) return;
    s.pos = PlotPoint{UnitsX(s, xs[i]), UnitsY(s, ys[i])};
    if (clipped[i] || outside) {
      s.out->MoveTo(Shrunk(s, s.pos));
      outside = clipped[i];
    } else {
      s.out->DrawTo(Shrunk(s, s.pos));
    }
  }
}

void PlotMoveAbs(std::int32_t px, std::int32_t py) {
  if (!Active()) return;
  PlotState& s = State();
  s.pos = PlotPoint{px, py};
  s.out->MoveTo(Shrunk(s, s.pos));
}

void PlotDrawAbs(std::int32_t px, std::int32_t py) {
  if (!Active()) return;
  PlotState& s = State();
  s.pos = PlotPoint{px, py};
  s.out->DrawTo(Shrunk(s, s.pos));
}

void PlotMoveRel(std::int32_t dx, std::int32_t dy) {
  if (!Active()) return;
  PlotState& s = State();
  s.pos = PlotPoint{Saturate(std::int64_t{s.pos.x} + dx), Saturate(std::int64_t{s.pos.y} + dy)};
  s.out->MoveTo(Shrunk(s, s.pos));
}

void PlotDrawRel(std::int32_t dx, std::int32_t dy) {
  if (!Active()) return;
  PlotState& s = State();
  s.pos = PlotPoint{Saturate(std::int64_t{s.pos.x} + dx), Saturate(std::int64_t{s.pos.y} + dy)};
  s.out->DrawTo(Shrunk(s, s.pos));
}

void PlotSegment(std::int32_t px1, std::int32_t py1, std::int32_t px2, std::int32_t py2) {
  if (!Active()) return;
  PlotState& s = State();
  s.pos = PlotPoint{px2, py2};
  s.out->Segment(Shrunk(s, PlotPoint{px1, py1}), Shrunk(s, s.pos));
}

void PlotClipToArea() {
  if (!Active()) return;
  PlotState& s = State();
  s.out->Window(Shrunk(s, s.p1), Shrunk(s, s.p2));
}

void PlotClipOff() {
  if (!Active()) return;
  State().out->WindowOff();
}

void ResetPlotDevice() {
  // The state holds the open file, which cannot be assigned; it is made anew in its place.
  PlotState& s = State();
  std::destroy_at(&s);
  std::construct_at(&s);
}

}  // namespace kurvomat
