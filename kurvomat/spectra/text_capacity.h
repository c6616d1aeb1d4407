// The capacities of the plotter's fixed-length texts: the string fields of saved graphics and
// the settings file, and the texts stored behind a length byte. One home for all of them, so a
// field, the code that fills it and the code that stores it never disagree. Input texts
// (arguments, argument-file and data lines, file names to open) have no capacity: they are
// read whole.
#pragma once

#include <cstddef>

namespace kurvomat {

// A spectrum's file name (name and extension), stored in every spectrum record.
inline constexpr std::size_t FileNameCapacity = 79;
// `XLabel` and `YLabel` of the display parameters.
inline constexpr std::size_t AxisLabelCapacity = 33;
// `PlotFileName` of the display parameters.
inline constexpr std::size_t PlotFileNameCapacity = 12;
// A text behind a length byte: annotation texts, and what one stroke text draws.
inline constexpr std::size_t TextCapacity = 255;

}  // namespace kurvomat
