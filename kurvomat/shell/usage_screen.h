// The two text pages that explain the command-line parameters.
#pragma once

#include <string>
#include <vector>

namespace kurvomat {

// Shows both pages. Ends the program with code 0 when the key read on page 2 is a character
// (or the second code of an extended key); returns when it is the first code of an extended
// key, and the caller then ends with code 1.
void ShowUsage();

// The rows of page 1 or 2 from the banner on (code page 437), without the prompt of row 25.
std::vector<std::string> UsagePage(int page);

// Both pages as plain text on standard output (UTF-8), without waiting: the answer to --help.
void PrintUsage();

}  // namespace kurvomat
