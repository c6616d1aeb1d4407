// The pen plotter's state and the recording of its strokes.
#include "kurvomat/output/plot_picture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kurvomat {

namespace {

// Cuts the line a..b to the plotter's reach (Liang-Barsky); false when nothing of it is left.
bool ClipToReach(double& ax, double& ay, double& bx, double& by) {
  constexpr double Lo = -PlotterReach;
  constexpr double Hi = PlotterReach;
  double t0 = 0.0;
  double t1 = 1.0;
  const double dx = bx - ax;
  const double dy = by - ay;
  // For edge i the line crosses at t = q[i] / p[i]; with p below 0 it enters there and raises t0,
  // above 0 it leaves and lowers t1. From (0, 0) to (65534, 0) the right edge gives t1 = 32767 /
  // 65534 = 0.5, so b becomes (32767, 0).
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - Lo, Hi - ax, ay - Lo, Hi - ay};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge there is no crossing to divide for; a start outside it rules out the
    // whole line.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const double sx = ax;
  const double sy = ay;
  ax = sx + t0 * dx;
  ay = sy + t0 * dy;
  bx = sx + t1 * dx;
  by = sy + t1 * dy;
  return true;
}

bool InReach(PlotPoint p) {
  return p.x >= -PlotterReach && p.x <= PlotterReach && p.y >= -PlotterReach &&
         p.y <= PlotterReach;
}

PlotPoint Rounded(double x, double y) {
  return PlotPoint{static_cast<std::int32_t>(std::lround(x)),
                   static_cast<std::int32_t>(std::lround(y))};
}

}  // namespace

void PenPlotter::Initialize() {
  EndStroke();
  down_ = false;
  InputPoints(PaperP1, PaperP2);
  patternPercent_ = 4.0;
  Defaults();
}

void PenPlotter::Defaults() {
  // A stroke carries a single style index, so a change of style ends the running stroke; with the
  // pen still down the next PlotTo opens a new one from the current position.
  EndStroke();
  lineType_ = SolidLine;
  window_.reset();
  styleValid_ = false;
}

void PenPlotter::InputPoints(PlotPoint p1, PlotPoint p2) {
  EndStroke();
  p1_ = p1;
  p2_ = p2;
  styleValid_ = false;
}

void PenPlotter::SelectPen(int n) {
  EndStroke();
  pen_ = n;
  styleValid_ = false;
}

void PenPlotter::SetLineType(int t, std::optional<double> percent) {
  EndStroke();
  lineType_ = (t >= 0 && t <= 6) ? t : SolidLine;
  if (percent && *percent > 0.0 && std::isfinite(*percent)) patternPercent_ = *percent;
  styleValid_ = false;
}

void PenPlotter::SetWindow(PlotPoint a, PlotPoint b) {
  EndStroke();
  // The window is only stored with the style; strokes are not cut to it here.
  window_ = PlotRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                     std::max(a.y, b.y)};
  styleValid_ = false;
}

void PenPlotter::WindowOff() {
  EndStroke();
  window_.reset();
  styleValid_ = false;
}

void PenPlotter::PenUp() {
  EndStroke();
  down_ = false;
}

void PenPlotter::PenDown() {
  if (down_) return;
  down_ = true;
  if (pen_ > 0 && InReach(pos_)) BeginStroke(pos_, 0.0);
}

void PenPlotter::PlotTo(PlotPoint p) {
  const PlotPoint from = pos_;
  pos_ = p;
  if (!down_ || pen_ <= 0) return;
  if (InReach(from) && InReach(p)) {
    if (!inStroke_) BeginStroke(from, 0.0);
    Append(p);
    return;
  }
  double ax = from.x, ay = from.y, bx = p.x, by = p.y;
  if (!ClipToReach(ax, ay, bx, by)) {
    EndStroke();
    return;
  }
  const PlotPoint start = Rounded(ax, ay);
  // A start inside the reach comes through the cut unchanged (t0 stays 0), so a running stroke
  // goes on and keeps its dash phase.
  if (!inStroke_ || start != from) {
    EndStroke();
    BeginStroke(start, 0.0);
  }
  Append(Rounded(bx, by));
  // The pen has left the reach, so the next line must not be joined to the cut point.
  if (!InReach(p)) EndStroke();
}

PlotPicture PenPlotter::TakePicture() {
  EndStroke();
  // style_ indexes the styles handed over here, and the new picture starts with none.
  styleValid_ = false;
  return std::exchange(picture_, PlotPicture{});
}

void PenPlotter::EndStroke() {
  inStroke_ = false;
  runLength_ = 0.0;
}

void PenPlotter::BeginStroke(PlotPoint at, double patternOffset) {
  PlotStroke s;
  s.style = StyleIndex();
  s.first = static_cast<std::uint32_t>(picture_.points.size());
  s.count = 1;
  s.patternOffset = patternOffset;
  picture_.strokes.push_back(s);
  picture_.points.push_back(at);
  inStroke_ = true;
  runLength_ = patternOffset;
}

void PenPlotter::Append(PlotPoint p) {
  // Held as a copy, since BeginStroke may reallocate the points.
  const PlotPoint last = picture_.points.back();
  const double step = Dashed() ? std::hypot(static_cast<double>(p.x) - last.x, static_cast<double>(p.y) - last.y) : 0.0;
  // The new piece repeats the last point so that the pieces join: a run of 5000 points becomes
  // strokes of 4096 and 905. runLength_ does not include this step yet, so it is the pattern
  // distance at the repeated point.
  if (picture_.strokes.back().count >= MaxStrokePoints) BeginStroke(last, runLength_);
  picture_.points.push_back(p);
  ++picture_.strokes.back().count;
  runLength_ += step;
}

std::uint32_t PenPlotter::StyleIndex() {
  if (styleValid_) return style_;
  StrokeStyle style;
  style.pen = pen_;
  style.lineType = lineType_;
  if (lineType_ != SolidLine) {
    const double diagonal = std::hypot(static_cast<double>(p2_.x) - p1_.x, static_cast<double>(p2_.y) - p1_.y);
    // With 4 % and the paper's scaling points, 10000 by 7200 apart, the diagonal is about 12322
    // and the pattern about 493 units long.
    style.patternLength = patternPercent_ / 100.0 * diagonal;
  }
  style.window = window_;
  auto& styles = picture_.styles;
  const auto found = std::find(styles.begin(), styles.end(), style);
  // When no equal style is found this is the current size, which is the index the style gets when
  // appended.
  style_ = static_cast<std::uint32_t>(found - styles.begin());
  if (found == styles.end()) styles.push_back(style);
  styleValid_ = true;
  return style_;
}

}  // namespace kurvomat
