// The main loop's command table.
#include "kurvomat/shell/command_table.h"

#include <utility>

namespace kurvomat {

// Keeps one slot for every std::uint8_t value, so no index needs a range check; a second Enter for
// a code replaces the first.
void CommandTable::Enter(std::uint8_t scanCode, std::function<void()> run, RedrawAfter redraw) {
  entries_[scanCode] = Command{std::move(run), redraw};
}

const Command* CommandTable::Find(std::uint8_t scanCode) const {
  const Command& entry = entries_[scanCode];
  return entry.run ? &entry : nullptr;
}

}  // namespace kurvomat
