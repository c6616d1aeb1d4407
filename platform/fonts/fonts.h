// Font data compiled into the program: the three stroke fonts in the classic stroke font file
// layout, and the 8 x 8 and 8 x 16 bitmap fonts of code page 437.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// Font data of stroke font 1 (triplex), 2 (small) or 3 (sans-serif), laid out as a stroke
// font file: "PK", two backspaces, a description ended by 0x1A, the 16-bit offset of the "+"
// stroke header, the header with count, first character, stroke offset, top and bottom, the
// character offsets, the widths and the 2-byte stroke commands. Empty for other numbers.
std::span<const std::uint8_t> StrokeFontData(int font);

// 256 glyphs of 8 bytes (8 x 8) and of 16 bytes (8 x 16), bit 7 the leftmost pixel.
std::span<const std::uint8_t, 256 * 8> BitmapFont8x8();
std::span<const std::uint8_t, 256 * 16> BitmapFont8x16();

}  // namespace platform
