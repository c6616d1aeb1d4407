// The main loop's command table: extended scan codes mapped to commands. The parts of the
// program that own a command enter it; a scan code without an entry does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace kurvomat {

enum class RedrawAfter { Unchanged, On };

struct Command {
  std::function<void()> run;
  RedrawAfter redraw = RedrawAfter::Unchanged;
};

class CommandTable {
 public:
  void Enter(std::uint8_t scanCode, std::function<void()> run, RedrawAfter redraw);
  // The entry of a scan code, or nullptr.
  const Command* Find(std::uint8_t scanCode) const;

 private:
  std::array<Command, 256> entries_{};
};

}  // namespace kurvomat
