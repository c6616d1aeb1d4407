// Collecting the assignment ‹[name] = expression› from the arguments or a parameter file, and
// taking the result name and the "=" off its front.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "termwerk/expr_buffer.h"

namespace termwerk {

// Arguments as the program sees them: without the program name, whole, in the system's bytes.
using Arguments = std::vector<std::string>;

// The assignment stands on the command line when the first argument holds a "[".
bool AssignmentOnCommandLine(const Arguments& args);

// The parameter file named by the first argument: ".par" is added to a name without ".".
std::string ParameterFileName(std::string_view firstArgument);

// The lines of a parameter file, whole, as UTF-8 (a file that is not valid UTF-8 is read as
// code page 437; a byte-order mark is skipped); the first line is always there, so an empty
// file has one empty line. False when the file cannot be opened.
bool ReadParameterLines(const std::string& name, std::vector<std::string>& lines);

// Collects the text into `buffer`, sets `resultName` (".asc" added to a name without ".") and
// returns the pending expression text behind the "=". Stops the run on the errors of the
// first two words. The rest of the expression stays in `buffer`.
std::string ReadCommand(const Arguments& args, ExprBuffer& buffer, std::string& resultName);

}  // namespace termwerk
