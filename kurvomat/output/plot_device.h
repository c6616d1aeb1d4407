// The HPGL plot device: the one plot file of a drawing pass, its plot area and scaling, the pen
// position, and the plot operations that mirror every screen drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kurvomat {

// A position in plotter units: x to the right, y upwards, origin at the plotter's origin.
struct PlotPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(PlotPoint, PlotPoint) = default;
};

// Scaling points of the A4 paper, before the margins of PlotBegin.
inline constexpr PlotPoint PaperP1{603, 521};
inline constexpr PlotPoint PaperP2{10603, 7721};

// True while a plot file is open for the current drawing pass. Every operation below except
// PlotBegin returns at once while it is false.
bool PlotActive();
// Lower-left and upper-right corners of the plot area in plotter units.
PlotPoint P1();
PlotPoint P2();
// The current pen position in plotter units (unshrunk).
PlotPoint PlotPos();

// Opens a plot when fileName (the system's bytes, used whole) is not empty (an existing file
// is replaced only when the plot is finished): sets P1, P2 with the margins and the
// proportions heightToWidth (percent), maps xMin..xMax x yMin..yMax onto P1..P2 and writes the
// header. With an empty name the device stays inactive. Returns the plotter tick length (83).
// A plot still open from an earlier call is finished first. A failure to create the file ends
// the program with a run-time error.
int PlotBegin(double xMin, double yMin, double xMax, double yMax, double shrink,
              int heightToWidth, std::string_view fileName);
// Selects pen 0, closes the file and makes the device inactive; nothing when inactive. A write
// of the plot that failed ends the program here with a run-time error (the device went
// inactive at the failure, so nothing was written after it).
void PlotEnd();

void PlotPen(int n);        // "SP" n ";" with the low byte of n, unsigned
void PlotLineType(int t);   // "LT" t ";" for 0..6, "LT;" (solid) for any other value

// Axis units.
void PlotMoveTo(double x, double y);
void PlotDrawTo(double x, double y);
void PlotLine(double x1, double y1, double x2, double y2);  // pen ends at (x2, y2)

// Plotter units. Relative moves are written as absolute positions.
// The next point of a soft-clipped polyline: a point outside the axes, and the first point
// inside after one, are reached with the pen up; `outside` carries that state along the line.
inline void PlotSoftClippedTo(double x, double y, bool clipped, bool& outside) {
  if (clipped || outside) {
    PlotMoveTo(x, y);
    outside = clipped;
  } else {
    PlotDrawTo(x, y);
  }
}

// A batch of points of a soft-clipped polyline, in axis units, plotted exactly as
// PlotSoftClippedTo plots them one after the other: the long spectra's way into the plot file.
void PlotSoftClippedPoints(const double* xs, const double* ys, const bool* clipped,
                           std::size_t count, bool& outside);

void PlotMoveAbs(std::int32_t px, std::int32_t py);
void PlotDrawAbs(std::int32_t px, std::int32_t py);
void PlotMoveRel(std::int32_t dx, std::int32_t dy);
void PlotDrawRel(std::int32_t dx, std::int32_t dy);
void PlotSegment(std::int32_t px1, std::int32_t py1, std::int32_t px2, std::int32_t py2);

void PlotClipToArea();  // input window = P1..P2
void PlotClipOff();

// Axis value -> plotter units, rounded half to even. Results beyond the 32-bit range are held
// at its ends, NaN gives 0 (a degenerate axis range must not stop the plot).
std::int32_t PlotUnitsX(double v);
std::int32_t PlotUnitsY(double v);

// Back to the start: a plot still open is dropped (a file it replaces stays), the plot area
// and scaling are those of the paper.
void ResetPlotDevice();

}  // namespace kurvomat
