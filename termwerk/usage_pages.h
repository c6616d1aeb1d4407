// The banner line and the three usage pages shown when Termwerk is started without arguments.
#pragma once

#include <string>

namespace termwerk {

// Program name and version, filled with blanks to 63 characters.
std::string BannerLine();

// Three pages, each on a cleared screen and ended by a prompt that waits for one input line.
void ShowCalcUsage();

// The same pages as plain text without waiting (the answer to --help): no clearing, no
// prompts, no blanks filling the lines.
void PrintCalcUsage();
// The banner line alone, without its filling blanks (the answer to --version).
void PrintVersion();

}  // namespace termwerk
