// SDL2 window backend: a window showing the framebuffer or the text screen, keys from the
// keyboard, tones through the audio device. No SDL type appears in this header.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"

namespace platform {

// Initialises SDL's video; the window itself opens when the program first waits, so a
// program that never waits (the calculator) never shows one. nullptr (with why) on failure.
std::unique_ptr<Backend> MakeSdlBackend(std::string& why);

}  // namespace platform
