// A plot as a pen plotter draws it: the strokes in plotter units with their pen, line type and
// input window, kept until the plot is complete so that the paper can be fitted to the drawing.
// The pen plotter below turns plotter operations into such a picture; the plot device feeds it
// for PDF, SVG and PNG plot files and the HPGL reader feeds it from a plot file, so both give
// the same picture for the same commands.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "kurvomat/output/plot_device.h"

namespace kurvomat {

// An upright rectangle in plotter units, corners included.
struct PlotRect {
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const PlotRect&, const PlotRect&) = default;
};

// Line types as the plotter knows them: LT0 dots the points it reaches, LT1..LT6 repeat a
// dash pattern, everything else is solid.
inline constexpr int SolidLine = -1;

struct StrokeStyle {
  int pen = 1;                   // 1..255 (nothing is recorded for pen 0)
  int lineType = SolidLine;      // SolidLine or 0..6
  double patternLength = 0.0;    // plotter units of one repetition of the pattern
  std::optional<PlotRect> window;  // the input window in force, if any
  friend bool operator==(const StrokeStyle&, const StrokeStyle&) = default;
};

// One pen-down run: consecutive points joined by lines. A run of one point is a dot.
struct PlotStroke {
  std::uint32_t style = 0;     // index into PlotPicture::styles
  std::uint32_t first = 0;     // index into PlotPicture::points
  std::uint32_t count = 0;
  double patternOffset = 0.0;  // distance into the dash pattern at the first point
  friend bool operator==(const PlotStroke&, const PlotStroke&) = default;
};

struct PlotPicture {
  std::vector<StrokeStyle> styles;
  std::vector<PlotStroke> strokes;
  std::vector<PlotPoint> points;
  friend bool operator==(const PlotPicture&, const PlotPicture&) = default;
};

// The plotter's reach: coordinates beyond it are cut off where a line leaves it, so a stray
// far point cannot blow the paper up (a 16-bit plotter reaches no further either).
inline constexpr std::int32_t PlotterReach = 32767;

// A long pen-down run is kept in pieces of at most this many points (the viewers of vector
// files refuse single paths of many megabytes); the dash pattern runs on across the pieces.
inline constexpr std::uint32_t MaxStrokePoints = 4096;

// The state of an HPGL pen plotter, in plotter units, recording what it draws.
class PenPlotter {
 public:
  PenPlotter() { Initialize(); }

  // IN: pen up, default scaling points, solid lines, no window (pen and position stay).
  void Initialize();
  // DF: solid lines, no window.
  void Defaults();
  // IP: the scaling points; the default pattern length is 4 % of their diagonal.
  void InputPoints(PlotPoint p1, PlotPoint p2);
  PlotPoint ScalingP1() const { return p1_; }
  PlotPoint ScalingP2() const { return p2_; }
  // SP n: pen 0 puts the pen away, so nothing is drawn until another pen is taken.
  void SelectPen(int n);
  // LT t, percent: t outside 0..6 is solid; percent (of the scaling points' diagonal) keeps
  // its last value when not given or not above 0.
  void SetLineType(int t, std::optional<double> percent = std::nullopt);
  int LineType() const { return lineType_; }
  // IW: drawing is limited to the rectangle (corners in any order); Off lifts the limit.
  void SetWindow(PlotPoint a, PlotPoint b);
  void WindowOff();
  void PenUp();
  void PenDown();  // from up: a dot at once, even when the pen does not move afterwards
  bool IsPenDown() const { return down_; }
  // Moves the pen to p, drawing when it is down.
  void PlotTo(PlotPoint p);
  PlotPoint Position() const { return pos_; }

  // The picture drawn since the last take; the plotter keeps its state.
  PlotPicture TakePicture();

 private:
  void EndStroke();
  void BeginStroke(PlotPoint at, double patternOffset);
  void Append(PlotPoint p);
  std::uint32_t StyleIndex();
  bool Dashed() const { return lineType_ >= 1 && lineType_ <= 6; }

  PlotPicture picture_;
  PlotPoint p1_, p2_;
  int pen_ = 1;
  int lineType_ = SolidLine;
  double patternPercent_ = 4.0;
  std::optional<PlotRect> window_;
  bool down_ = false;
  PlotPoint pos_;
  bool inStroke_ = false;
  bool styleValid_ = false;
  std::uint32_t style_ = 0;
  double runLength_ = 0.0;  // drawn length of the current run, for the dash pattern
};

}  // namespace kurvomat
