// Starting a program with a screen.
#include "platform/program_start.h"

#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/key_script.h"
#include "platform/program.h"

namespace platform {

// Control passes in a fixed order: program control first, then the key script, then the backend.
// Either refusal prints its message and returns false.
bool StartProgram(int argc, char** argv, WindowFactory window) {
  InitProgram(argc, argv);
  std::string message;
  if (!LoadScriptFromEnvironment(message)) {
    StdErr(message + "\n");
    return false;
  }
  const char* video = std::getenv("KURVOMAT_VIDEO");
  if (!SelectBackend(video ? video : "", window, message)) {
    // The script was loaded before the backend was chosen, so a refused video value must drop its
    // steps again.
    ClearKeyScript();
    StdErr(message + "\n");
    return false;
  }
  return true;
}

std::string NoScreenHint() {
  if (!HeadlessForWantOfAWindow() || ScriptHasSteps()) return {};
  // The escape \x94 is the o umlaut of code page 437.
  return "Kein Fenster m\x94glich. Ohne Bildschirm: KURVOMAT_VIDEO=headless mit einem "
         "Tastenskript in KURVOMAT_KEYS oder KURVOMAT_KEYS_FILE";
}

}  // namespace platform
