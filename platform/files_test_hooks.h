// Fault injection into the file layer, for tests only: no program includes this header.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// When set, writes through FileHandle fail with this errno after the given number of bytes
// have been written in total (-1 turns it off).
void SetWriteFaultAfter(std::int64_t bytes, int errnoValue);
// A text reader buffer of at most this many bytes, so that lines are cut by its end anywhere
// (0: the normal size).
void SetTextBufferLimit(std::size_t bytes);
// Off makes Create use named temporaries, as on a file system without unnamed files.
void SetUnnamedTemporaries(bool on);
// How many times a directory has been read since the start of the process.
std::size_t DirectoryScans();

}  // namespace platform
