// The main loop's keys in one table: scan code, the key's name, the command, the redraw flag
// after it, and the sentence the help page shows for it. What a key does is one row to read.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "kurvomat/shell/command_table.h"

namespace kurvomat {

struct KeyBinding {
  std::uint8_t scanCode;
  std::string_view key;   // as the help page names it
  void (*run)();
  RedrawAfter redraw;
  std::string_view help;  // code page 437, a full sentence
};

// Every extended key the main loop answers, in the order of the help page.
std::span<const KeyBinding> MainKeyTable();

// The command table the program runs with, and the table as the program starts with it:
// every row of the key table with a command.
CommandTable& TheCommandTable();
CommandTable StartupCommandTable();

}  // namespace kurvomat
