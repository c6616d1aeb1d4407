// Reading HPGL plot files into a picture: the commands the plot device writes, exactly, and the
// common commands of other programs' plot files (PA, PR, PU, PD with lists of coordinate pairs,
// SC, IP, IW, SP, LT with a pattern length, VS, IN, DF, LB with SI, DI and DT). Labels are
// drawn with the sans-serif stroke font. Device-control sequences (ESC .) are passed over.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kurvomat/output/plot_picture.h"

namespace kurvomat {

// A command the reader does not know, skipped with its parameters.
struct HpglUnknown {
  std::string command;   // its two letters as written
  std::size_t offset = 0;  // byte position of its first letter, from 0
};

struct HpglReading {
  PlotPicture picture;
  std::vector<HpglUnknown> unknown;
  // The first damage (bytes that are no HPGL, broken parameters, a file that ends inside a
  // command), in German with its byte position; empty for a sound file. Reading goes on after
  // damage at the next command, so the picture holds what could be read.
  std::string damage;
  std::size_t damageCount = 0;
};

HpglReading ReadHpgl(std::string_view text);

}  // namespace kurvomat
