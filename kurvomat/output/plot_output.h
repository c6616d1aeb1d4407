// Where the plot device's commands go: the HPGL plot file, or a picture (PDF, SVG, PNG) drawn
// from the same commands. The device computes every coordinate (scaling, shrink factor) and
// hands over the plotter units that the HPGL file holds, so both outputs see the same plot.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "kurvomat/output/picture_render.h"
#include "kurvomat/output/plot_device.h"
#include "platform/files.h"

namespace kurvomat {

class PlotOutput {
 public:
  virtual ~PlotOutput() = default;

  // Creates the file and starts the plot with the scaling points p1, p2:
  // "IN;IP" p1 "," p2 ";SC;SP1;VS50;PA;". Nothing is open after a failure.
  [[nodiscard]] virtual platform::WriteFailure Begin(std::string_view fileName, PlotPoint p1,
                                                     PlotPoint p2) = 0;
  // True from Begin until End or a failed write.
  virtual bool IsOpen() const = 0;
  virtual void Pen(int n) = 0;                               // "SP" n ";", n 0..255
  virtual void LineType(int t) = 0;                          // "LT" t ";", or "LT;" for SolidLine
  virtual void MoveTo(PlotPoint p) = 0;                      // "PU,PA" x "," y ";"
  virtual void DrawTo(PlotPoint p) = 0;                      // "PD,PA" x "," y ";"
  virtual void Segment(PlotPoint from, PlotPoint to) = 0;    // "PU,PA" from ",PD" to ";"
  virtual void Window(PlotPoint lower, PlotPoint upper) = 0; // "IW" lower "," upper ";"
  virtual void WindowOff() = 0;                              // "IW;"
  // "SP0;" while open, then finishes the file. The result is the first failure since Begin
  // (a write that failed on the way dropped the file then), reported once.
  [[nodiscard]] virtual platform::WriteFailure End() = 0;
};

std::unique_ptr<PlotOutput> MakeHpglOutput();
std::unique_ptr<PlotOutput> MakePictureOutput(PictureFormat format);

// The format a plot file name asks for by its extension (".pdf", ".svg", ".png", in any case);
// nothing for every other name, which is written as HPGL.
std::optional<PictureFormat> PictureFormatOfName(std::string_view fileName);

}  // namespace kurvomat
