// The two text pages that explain the command-line parameters.
#pragma once

namespace kurvomat {

// Shows both pages. Ends the program with code 0 when the key read on page 2 is a character
// (or the second code of an extended key); returns when it is the first code of an extended
// key, and the caller then ends with code 1.
void ShowUsage();

}  // namespace kurvomat
