// Helpers shared by the fuzz targets: a scratch directory, small files, and a way to survive
// the plotter's Halt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzing {

// Creates a private directory under TMPDIR once and makes it the current directory, so that
// relative names the input holds stay inside it.
void EnterScratchDir();

// Writes (replaces) a file in the current directory; aborts when that fails, because a target
// that cannot set up its input tests nothing.
void PutFile(const std::string& name, std::string_view data);

// What the trap exit procedure throws: the plotter called Halt with this code.
struct ProgramEnded {
  int code;
};

// Installs an exit procedure that throws ProgramEnded, so a Halt deep inside the reader
// unwinds the stack (every list and file is released on the way) instead of ending the
// process. Install it anew before every run: Halt empties the chain as it calls it.
void TrapHalt();
// Removes the trap again (the process's own end must not run it).
void UntrapHalt();

// Runs fn with the trap installed; returns -1 when fn returned, else the Halt code.
template <class Fn>
int RunUntilHalt(Fn&& fn) {
  TrapHalt();
  try {
    fn();
  } catch (const ProgramEnded& ended) {
    return ended.code;
  }
  UntrapHalt();
  return -1;
}

// A trap that abort()s with a message: libFuzzer reports it as a crash with the input.
[[noreturn]] void Fail(const char* what);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzzing
