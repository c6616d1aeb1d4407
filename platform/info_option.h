// The two options every program of the system answers before it starts: "--help" (or "-h")
// and "--version". Only the first argument counts, so no parameter or expression of the
// programs that starts with a minus sign further on is ever taken for one.
#pragma once

namespace platform {

enum class InfoOption { None, Help, Version };

// Looks at argv[1] exactly as typed: "--help", "-h" or "--version"; anything else is None.
InfoOption FindInfoOption(int argc, const char* const* argv);

}  // namespace platform
