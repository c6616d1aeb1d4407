// Screenshots of whatever is shown (graphics or text screen) as PNG files of palette indices.
#pragma once

#include <string_view>

namespace platform {

// Writes the screen as it is now: the framebuffer in graphics mode, otherwise the text screen
// rendered with the 8 x 16 font. Returns false when the file cannot be written.
bool WriteScreenshot(std::string_view path);

}  // namespace platform
