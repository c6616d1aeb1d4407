// Stop: the one way a Termwerk run ends on an error.
#include "termwerk/stop.h"

#include "termwerk/calc_console.h"

namespace termwerk {

void Stop(std::string_view message) {
  OutLn(message);
  ErrorCopy(message);
  throw RunStopped{std::string(message)};
}

}  // namespace termwerk
