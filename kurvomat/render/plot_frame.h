// The plot frame: the plot rectangle of a drawing pass, the axes with ticks and tick labels,
// the axis-title annotations, the optional top and right edges and the legend of file names.
#pragma once

#include <string_view>

namespace kurvomat {

class DisplayParams;
class ObjList;
class SpectrumTable;

// The first step of every drawing pass. left..right x top..bottom (screen pixels) is the
// area offered for the plot; HeightToWidth cuts it to the plot's proportions, keeping its
// lower-left corner, and the result becomes the plot rectangle (ThePlotArea). Opens the plot
// file when plotOutputName is not empty; everything drawn until PlotEnd goes into it too.
// Draws on the screen and the plot device alike; keeps one XAxisTitle and one YAxisTitle in
// the annotation list (made at their default places the first time, afterwards only their
// texts follow the labels) and removes one old-style title of each axis. The titles
// themselves are drawn with the other annotations. Reads a copy of params taken at the start.
void DrawPlotFrame(const DisplayParams& params, int left, int top, int right, int bottom,
                   std::string_view plotOutputName, const SpectrumTable& spectra,
                   ObjList& annotations);
// The same with the program's spectrum table and annotation list.
void DrawPlotFrame(const DisplayParams& params, int left, int top, int right, int bottom,
                   std::string_view plotOutputName);

}  // namespace kurvomat
