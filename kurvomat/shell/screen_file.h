// Ctrl-F6 and the Print key: the screen as a PNG file in the current directory.
#pragma once

#include <ctime>
#include <string>

namespace kurvomat {

// "kurvomat-<YYYYMMDD>-<HHMMSS>.png" for a local time; a number above 1 follows the time
// ("-2", "-3" ...) for the second and later file of one second.
std::string ScreenFileName(const std::tm& local, int number);

// Saves the screen under the first free name of this second and says so on the help line
// for a moment (until a key is pressed, at most about two seconds).
void SaveScreenFile();

}  // namespace kurvomat
