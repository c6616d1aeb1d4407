// The start-up state of the whole plotter. Its parts live beside the code that uses them, each
// in an object made on first use; this is the one place that knows all of them.
#pragma once

namespace kurvomat {

// Returns every part of the program's state to its value at start-up: display parameters,
// spectrum table and data range, annotation list, plot area, reader settings, start-up and
// exponent switches, the version-1.1 switch, the main loop's state and command table, the
// crosshair, the spectrum dialog's page, the stroke-text engine, the plot device (an open plot
// is dropped), the spline buffers, the kept screen drawings of spectrum lines and the exit
// procedures. The platform's own state (keyboard, key script, screen) is not touched. For
// tests and fuzz targets, which run the program's parts many times in one process.
void ResetProgramState();

}  // namespace kurvomat
