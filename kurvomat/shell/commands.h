// Enters the commands of the editing tools and the dialogs into the main loop's table.
#pragma once

#include "kurvomat/shell/command_table.h"

namespace kurvomat {

void EnterCommands(CommandTable& table);

}  // namespace kurvomat
