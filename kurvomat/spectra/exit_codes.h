// The plotter's exit codes. Any part of the program may end it with one of them; the exit
// procedure (kurvomat/shell) shows the message of each. One home for the numbers, on the
// lowest floor of the plotter so that every folder can reach it.
#pragma once

namespace kurvomat {

enum ExitCodes : int {
  ExitNormal = 0,
  ExitUsage = 1,               // no parameters, or "?" first: the usage screens were shown
  ExitFileNotFound = 2,        // a data file or saved graphic cannot be found or opened
  ExitGraphics = 3,            // no graphics screen (or no fonts for it)
  ExitShortList = 4,           // a spectrum to draw has fewer than two points
  ExitBadNumber = 5,           // a number in a data file cannot be read
  ExitBadParameter = 6,        // a parameter the command line does not know
  ExitUnequalLength = 7,       // an added column is longer than its spectrum
  ExitNestedArgumentFile = 8,  // an argument file names an argument file
  ExitRestoreNotFirst = 9,     // "r<name>" after the first data file
  // Before anything is shown: the key script or the video the environment asks for is refused
  // (its line on standard error says why). The number of a file that cannot be opened.
  ExitStartRefused = ExitFileNotFound,
};

}  // namespace kurvomat
