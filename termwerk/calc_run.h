// RunCalculator: one Termwerk run, from the banner line to the exit status.
#pragma once

#include "termwerk/command_line.h"

namespace termwerk {

// Collect, tokenize, parse, evaluate, write. Returns 0 after a written result or the usage
// pages, 1 when an error message ended the run.
int RunCalculator(const Arguments& args);

}  // namespace termwerk
