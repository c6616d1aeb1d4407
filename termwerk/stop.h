// Ending a Termwerk run with an error message.
#pragma once

#include <string>
#include <string_view>

namespace termwerk {

// What Stop throws: the run sequence catches it, ends the process's work and reports
// status 1. Its message has already been written when it arrives.
struct RunStopped {
  std::string message;
};

// Writes `message` as one console line (behind whatever the open line holds; a copy goes to
// standard error when that leads elsewhere) and ends the run
// at once. Everything the run owns is released on the way out.
[[noreturn]] void Stop(std::string_view message);

}  // namespace termwerk
