// WriteResultFile: the result as an ASCII spectrum file that records the assignment in "#"
// lines, readable again as an operand.
#pragma once

#include <string>
#include <vector>

#include "termwerk/point_array.h"

namespace termwerk {

// The comment lines' texts (without "# "): the arguments written together when the
// assignment stood on the command line, else the lines of the parameter file, read again.
// Stops the run when that file cannot be opened again.
std::vector<std::string> AssignmentLines(const std::vector<std::string>& args);

// The file's bytes: "# " lines, "#", the column header, one line of two SciText(…, 14) per
// point, each line ended by CR LF.
std::string ResultFileText(const std::vector<std::string>& assignment, const PointArray& array);

// Writes the console report and the file. The file replaces an older one only when complete,
// so a failed or interrupted run leaves the older file as it was; a device or pipe as the
// name (/dev/null, /dev/stdout, a FIFO) is written in place.
void WriteResultFile(const std::string& name, const std::vector<std::string>& args,
                     const PointArray& array);

}  // namespace termwerk
