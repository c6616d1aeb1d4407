// The plot-file converter: an HPGL plot file drawn as a PDF, SVG or PNG file.
#pragma once

#include <string>
#include <vector>

namespace kvplot {

// Exit status: 0 converted (unknown commands skipped), 1 the input is damaged (what could be
// read is drawn) or a file cannot be read or written, 2 the arguments are wrong.
inline constexpr int Converted = 0;
inline constexpr int Damaged = 1;
inline constexpr int Usage = 2;

// Runs the converter on the arguments after the program name.
int Run(const std::vector<std::string>& args);

}  // namespace kvplot
