// Stroke fonts 1..3; the generated data replaces this placeholder.
#include "platform/fonts/fonts.h"

namespace platform {

std::span<const std::uint8_t> StrokeFontData(int /*font*/) { return {}; }

}  // namespace platform
