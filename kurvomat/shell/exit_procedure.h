// The plotter's exit procedure: it leaves graphics mode, reports the exit code's message,
// waits for a key after an error and saves the settings after a normal end.
#pragma once

#include <string>
#include <string_view>

#include "kurvomat/spectra/exit_codes.h"

#include "platform/files.h"

namespace kurvomat {

// The message of a code (code page 437), empty for codes without one.
std::string ExitMessage(int code, std::string_view filePattern);

// Installs the exit procedure; the one installed before runs after it.
void InstallExitProcedure();

// A file that could not be written while the program was still in graphics mode: the exit
// procedure names it and the reason on the text screen and on standard error.
void ReportUnwrittenFile(std::string_view fileName, const platform::FileFailure& failure);

// The parameter a code 6 refuses: the screen keeps the bare message, the line on standard
// error names the parameter behind it.
void NameRefusedParameter(std::string_view parameter);

// Back to the start: no exit procedure installed, no file reported, no parameter refused.
void ResetExitProcedure();

}  // namespace kurvomat
