// Fault injection into the file layer, for tests only: no program includes this header.
#pragma once

#include <cstdint>

namespace platform {

// When set, writes through FileHandle fail with this errno after the given number of bytes
// have been written in total (-1 turns it off).
void SetWriteFaultAfter(std::int64_t bytes, int errnoValue);
// Off makes Create use named temporaries, as on a file system without unnamed files.
void SetUnnamedTemporaries(bool on);

}  // namespace platform
