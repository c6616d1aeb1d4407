// The help and version options.
#include "platform/info_option.h"

#include <string_view>

namespace platform {

// Classifies the first command-line argument by exact, case-sensitive comparison; a missing or
// null argument, or one with anything appended, yields None.
InfoOption FindInfoOption(int argc, const char* const* argv) {
  if (argc < 2 || argv[1] == nullptr) return InfoOption::None;
  const std::string_view first(argv[1]);
  if (first == "--help" || first == "-h") return InfoOption::Help;
  if (first == "--version") return InfoOption::Version;
  return InfoOption::None;
}

}  // namespace platform
