// The start of a program that has a screen: program control, the key script and the backend.
#pragma once

#include <string>

#include "platform/backend.h"

namespace platform {

// Called once by main before anything else: InitProgram (arguments, Ctrl-Break, exit chain),
// then the key script (KURVOMAT_KEYS, then the file KURVOMAT_KEYS_FILE) and the backend chosen
// by KURVOMAT_VIDEO among headless and the window the program offers (nullptr: none). A window
// opens only when the program first waits for input. Returns false (after a message on
// standard error) when the key script or the video value is refused; nothing has run then.
bool StartProgram(int argc, char** argv, WindowFactory window = nullptr);

// When no person can see the screen or type (no window could be had, headless was not asked
// for by KURVOMAT_VIDEO, and no key script is given): one line (code page 437) saying how to
// run without a display; the program must not enter graphics then. Empty otherwise.
std::string NoScreenHint();

}  // namespace platform
